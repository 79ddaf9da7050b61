#pragma once

#include <cstdint>

#include "app/session.h"

namespace vantobel::draws {

// The field readers of draw entry, shared with draw correction. Each reads
// keys without echo, re-reads silently until the value is acceptable, keeps
// it as the last value of its field and writes it at the cursor, except
// readBall, whose caller writes the ball.

// The key 1 or 2; returns its value.
std::int16_t readMachine(app::Session& session);
// A, B, C or D.
char readBallSet(app::Session& session);
// Two keys giving 1 to 12.
std::int16_t readMonth(app::Session& session);
// Two keys giving 1 to 31, whatever the month.
std::int16_t readDay(app::Session& session);
// Two digit keys, 00 to 99: the last two digits of a year from 1986 to 2085.
std::int16_t readYear(app::Session& session);
// G or T.
char readDrawType(app::Session& session);
// Two keys giving 1 to 49 that is none of the seven enteredBalls; the value
// is stored as enteredBalls position n (1 to 6 for the balls, 7 for the bonus).
std::int16_t readBall(app::Session& session, int n);

}  // namespace vantobel::draws
