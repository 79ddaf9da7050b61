#include "platform/system_clock.h"

#include <time.h>

#include <algorithm>
#include <cmath>

namespace vantobel::platform {

namespace {

constexpr double kDay = 86400.0;

double localTimeOfDay() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  ::localtime_r(&now.tv_sec, &local);
  // A leap second (tm_sec 60) stays within the day.
  const double seconds = local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + now.tv_nsec / 1e9;
  return std::min(seconds, kDay - 1e-6);
}

}  // namespace

SystemClock::SystemClock() : startOfDay_(localTimeOfDay()), start_(std::chrono::steady_clock::now()) {}

double SystemClock::secondsSinceMidnight() {
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start_;
  return std::fmod(startOfDay_ + elapsed.count(), kDay);
}

}  // namespace vantobel::platform
