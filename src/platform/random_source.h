#pragma once

#include <cstdint>

namespace vantobel::platform {

// A pseudo-random generator that is re-seeded from clock readings.
class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // Mixes the reading into the state; part of the previous state is kept, so
  // that two seeds with the same reading still give different numbers.
  virtual void reseed(double clockReading) = 0;
  // A fraction in [0, 1).
  virtual double nextFraction() = 0;
};

// The program's generator: 64 bits of state, the clock reading replacing its
// upper half at every re-seed, a splitmix64 step per number.
class ClockSeededRandom : public RandomSource {
 public:
  explicit ClockSeededRandom(std::uint64_t state = 0x9E3779B97F4A7C15ULL) : state_(state) {}
  void reseed(double clockReading) override;
  double nextFraction() override;

 private:
  std::uint64_t state_;
};

}  // namespace vantobel::platform
