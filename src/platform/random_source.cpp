#include "platform/random_source.h"

#include <bit>
#include <cmath>

namespace vantobel::platform {

void ClockSeededRandom::reseed(double clockReading) {
  const auto reading = static_cast<std::uint64_t>(std::llround(std::fabs(clockReading) * 1000.0));
  state_ = (state_ & 0xFFFFFFFFULL) ^ (reading << 32);
}

double ClockSeededRandom::nextFraction() {
  state_ += 0x9E3779B97F4A7C15ULL;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  z ^= z >> 31;
  // The top 53 bits make a double in [0, 1) exactly.
  return static_cast<double>(z >> 11) * 0x1.0p-53;
}

}  // namespace vantobel::platform
