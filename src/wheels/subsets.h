#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>

#include "records/combinations.h"

namespace vantobel::wheels {

// A set of wheel numbers as bits: bit i stands for the i-th smallest wheel
// number. A wheel holds at most 63 numbers, so one 64-bit word holds a set.
using NumberSet = std::uint64_t;

inline int sizeOf(NumberSet set) { return std::popcount(set); }

using records::binomial;

// The place of a k-number set among all k-number sets of the wheel, counted
// from 0 in the combinatorial number system (sets ordered by their largest
// number, then the next largest, and so on).
std::uint64_t rankOf(NumberSet set);

// The first k-number set, and the next one after a set in the order of
// increasing bit patterns (the same k, higher patterns); callers stop at
// the first set past the wheel.
inline NumberSet firstSet(int k) { return k == 0 ? 0 : (NumberSet{1} << k) - 1; }
inline NumberSet nextSet(NumberSet set) {
  const NumberSet lowest = set & -set;
  const NumberSet ripple = set + lowest;
  return ripple | (((set ^ ripple) >> 2) / lowest);
}

// A set turned one step round cycles of wheel places: places 0 to L - 1
// (each to the next, the last to the first), then L to 2L - 1, as many
// cycles as given; the places after the last cycle stay.
inline NumberSet turned(NumberSet set, int cycleLength, int cycles = 1) {
  const NumberSet cycle = (NumberSet{1} << cycleLength) - 1;
  NumberSet turning = 0;
  for (int c = 0; c < cycles; ++c) {
    const NumberSet part = (set >> (c * cycleLength)) & cycle;
    turning |= (((part << 1) | (part >> (cycleLength - 1))) & cycle) << (c * cycleLength);
  }
  const NumberSet allTurning = (NumberSet{1} << (cycleLength * cycles)) - 1;
  return (set & ~allTurning) | turning;
}

// Every k-number subset of `within`, as sets of the wheel.
template <typename Visit>
void forEachSubset(NumberSet within, int k, Visit&& visit) {
  const int n = sizeOf(within);
  if (k < 0 || k > n) return;
  if (k == 0) {
    visit(NumberSet{0});
    return;
  }
  int places[64];
  for (int i = 0, at = 0; at < n; ++i) {
    if ((within >> i) & 1) places[at++] = i;
  }
  const NumberSet end = NumberSet{1} << n;
  for (NumberSet pattern = firstSet(k); pattern < end; pattern = nextSet(pattern)) {
    NumberSet set = 0;
    for (NumberSet rest = pattern; rest != 0; rest &= rest - 1) set |= NumberSet{1} << places[std::countr_zero(rest)];
    visit(set);
  }
}

// Every k-number set of a wheel of v numbers that shares at least `least`
// numbers with `with`.
template <typename Visit>
void forEachMeeting(int v, NumberSet with, int k, int least, Visit&& visit) {
  const NumberSet all = v >= 64 ? ~NumberSet{0} : (NumberSet{1} << v) - 1;
  const int inside = sizeOf(with);
  for (int shared = std::max(least, 0); shared <= std::min(inside, k); ++shared) {
    forEachSubset(with, shared, [&](NumberSet common) {
      forEachSubset(all & ~with, k - shared, [&](NumberSet others) { visit(common | others); });
    });
  }
}

}  // namespace vantobel::wheels
