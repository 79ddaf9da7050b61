#pragma once

#include <chrono>

#include "platform/clock.h"

namespace vantobel::platform {

// The local time of day of the host, read once at start and carried on by a
// steady clock, so that a change of the wall clock (summer time ending, the
// time being set) can never make a pause wait for an hour or a day.
class SystemClock : public Clock {
 public:
  SystemClock();
  double secondsSinceMidnight() override;

 private:
  double startOfDay_;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace vantobel::platform
