#pragma once

#include <cstdint>
#include <random>

#include "wheels/subsets.h"

namespace vantobel::wheels {

// The wheel search's source of chance. mt19937_64 is the same sequence in
// every standard library; the bounded draws are made here, since the
// library's distributions are not.
class SearchRandom {
 public:
  explicit SearchRandom(std::uint64_t seed) : engine_(seed) {}
  std::uint64_t below(std::uint64_t n) { return engine_() % n; }
  double fraction() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }
  // One of the numbers of a set, at random.
  NumberSet oneOf(NumberSet set) {
    std::uint64_t skip = below(static_cast<std::uint64_t>(sizeOf(set)));
    while (skip-- > 0) set &= set - 1;
    return set & -set;
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace vantobel::wheels
