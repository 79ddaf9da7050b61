#pragma once

#include "platform/clock.h"

namespace vantobel::platform {

// The local time of day of the host.
class SystemClock : public Clock {
 public:
  double secondsSinceMidnight() override;
};

}  // namespace vantobel::platform
