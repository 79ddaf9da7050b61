#include "platform/system_clock.h"

#include <time.h>

#include <algorithm>

namespace vantobel::platform {

double SystemClock::secondsSinceMidnight() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  ::localtime_r(&now.tv_sec, &local);
  // A leap second (tm_sec 60) stays within the day.
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
  return std::min(seconds, 86400.0 - 1e-6);
}

}  // namespace vantobel::platform
