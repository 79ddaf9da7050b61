#pragma once

namespace vantobel::platform {

// The time-of-day clock.
class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since midnight with a fraction, in [0, 86400).
  virtual double secondsSinceMidnight() = 0;
};

}  // namespace vantobel::platform
