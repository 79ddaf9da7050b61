#include "platform/system_clock.h"

#include <gtest/gtest.h>
#include <time.h>

#include <cmath>

namespace vantobel::platform {
namespace {

TEST(SystemClock, ReadsTheLocalTimeOfDayAndNeverGoesBack) {
  SystemClock clock;
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  ::localtime_r(&now.tv_sec, &local);
  const double wall = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec;
  const double first = clock.secondsSinceMidnight();
  EXPECT_GE(first, 0.0);
  EXPECT_LT(first, 86400.0);
  // Within a second or two of the wall clock, allowing for a reading taken
  // across midnight.
  const double apart = std::fabs(first - wall);
  EXPECT_TRUE(apart < 2.0 || apart > 86398.0) << first << " vs " << wall;
  double last = first;
  for (int i = 0; i < 1000; ++i) {
    const double reading = clock.secondsSinceMidnight();
    EXPECT_TRUE(reading >= last || last - reading > 86000.0);
    last = reading;
  }
}

}  // namespace
}  // namespace vantobel::platform
