// Cyclic wheels: every set covered, every turn of a pick in the wheel, and
// smaller than the plain search makes them at its default budget (17
// numbers 4-if-4: 229 picks; 20 numbers 3-if-3: 80).
#include "wheels/cyclic_wheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "wheels/coverage.h"

namespace vantobel::wheels {
namespace {

TEST(CyclicWheel, CoversEverySetAndTurnsIntoItself) {
  const struct {
    int wheelSize;
    Guarantee guarantee;
    int cycle;
    std::uint64_t steps;
    std::size_t mostPicks;
  } cases[] = {
      {17, {4, 4}, 17, 12'500'000, 221},  // thirteen orbits of 17
      {20, {3, 3}, 19, 5'000'000, 76},    // four orbits of 19
  };
  const std::function<bool()> goOn = [] { return false; };
  for (const auto& c : cases) {
    SearchRandom random(1);
    std::uint64_t steps = 0;
    const std::vector<NumberSet> picks =
        cyclicWheel({c.wheelSize, c.guarantee, c.cycle, c.steps, 1}, random, steps, goOn);
    EXPECT_LE(picks.size(), c.mostPicks) << c.wheelSize;
    EXPECT_EQ(checkDrawn(c.wheelSize, picks, c.guarantee.drawn).guarantee(), c.guarantee.atLeast) << c.wheelSize;
    for (const NumberSet pick : picks) {
      EXPECT_EQ(sizeOf(pick), 6);
      EXPECT_NE(std::find(picks.begin(), picks.end(), turned(pick, c.cycle)), picks.end()) << c.wheelSize;
    }
  }
}

TEST(CyclicWheel, NoneWhenTheOrbitsCostMoreThanHalfTheSteps) {
  SearchRandom random(1);
  std::uint64_t steps = 0;
  const std::function<bool()> goOn = [] { return false; };
  const Guarantee guarantee{4, 4};
  const std::uint64_t setup = cyclicSetupSteps(20, guarantee, 20);
  EXPECT_TRUE(cyclicWheel({20, guarantee, 20, 2 * setup - 1, 1}, random, steps, goOn).empty());
  EXPECT_EQ(steps, 0u);
  EXPECT_FALSE(cyclicWheel({20, guarantee, 20, 2 * setup, 1}, random, steps, goOn).empty());
}

}  // namespace
}  // namespace vantobel::wheels
