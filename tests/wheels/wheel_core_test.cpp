// The wheel cores on a game with numbers up to 59, and the time limit of
// the search.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "platform/failures.h"
#include "wheels/coverage.h"
#include "wheels/made_wheel.h"
#include "wheels/wheel_numbers.h"
#include "wheels/wheel_search.h"

namespace vantobel::wheels {
namespace {

using records::PickRecord;

WheelNumbers parsed(const std::vector<std::string>& arguments, int highest) {
  return WheelNumbers::parse(arguments, highest);
}

std::string refusalOf(const std::vector<std::string>& arguments, int highest) {
  try {
    WheelNumbers::parse(arguments, highest);
  } catch (const platform::UsageFault& fault) {
    return fault.what();
  }
  return "";
}

TEST(WheelNumbersOfAGame, NumbersRunToTheGamesHighest) {
  EXPECT_EQ(parsed({"53,59 1", "2,3,4,5"}, 59).numbers(), (std::vector<int>{1, 2, 3, 4, 5, 53, 59}));
  EXPECT_EQ(refusalOf({"1,2,3,4,5,6,60"}, 59), "'60' is not a number from 1 to 59");
  EXPECT_EQ(refusalOf({"1,2,3,4,5,6,50"}, 49), "'50' is not a number from 1 to 49");
  EXPECT_EQ(refusalOf({"1,2,3,4,5,59"}, 59), "a wheel takes 7 to 59 different numbers, not 6");
}

TEST(WheelNumbersOfAGame, CheckAndMakeOnNumbersAbove49) {
  const WheelNumbers wheel = parsed({"50,51,52,53,54,55,56,57,58,59"}, 59);
  // One pick of six wheel numbers and one of four wheel numbers and two
  // others: 2-if-2 settles the pairs within either.
  const std::vector<PickRecord> picks = {PickRecord{{50, 51, 52, 53, 54, 55}}, PickRecord{{1, 2, 56, 57, 58, 59}}};
  const Coverage coverage = checkCoverage(wheel, picks);
  EXPECT_EQ(coverage.picksWithOthers, 1u);
  EXPECT_EQ(coverage.forDrawn(2).reaching[2], 15u + 6u);  // of C(10, 2) = 45
  EXPECT_EQ(coverage.forDrawn(6).guarantee(), 3);         // six numbers split 4 and 2, or 3 and 3

  const Guarantee guarantee{3, 4};  // T below M: a move may bring in any of several numbers
  const MadeWheel made = madeWheel(wheel, guarantee, makeWheel({wheel.size(), guarantee, 1, 2'000'000, std::nullopt}));
  EXPECT_EQ(made.checked.guarantee(), 3);
  EXPECT_LT(made.picks.size(), 10u);
  for (const PickRecord& pick : made.picks) {
    for (const std::int16_t n : pick.numbers) {
      EXPECT_GE(n, 50);
      EXPECT_LE(n, 59);
    }
  }
}

TEST(WheelSearchTime, TheSecondsEndASearchOfAnHoursSteps) {
  // 21 numbers 4-if-4 with an hour's worth of steps: only the time limit
  // ends it, long before; the bound is generous, for a busy machine.
  const auto start = std::chrono::steady_clock::now();
  const std::vector<NumberSet> picks = makeWheel({21, {4, 4}, 1, 3600 * kStepsPerSecond, 0.3});
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  EXPECT_LT(took.count(), 20.0);
  std::vector<NumberSet> sets(picks.begin(), picks.end());
  EXPECT_EQ(checkDrawn(21, sets, 4, {}, 4).guarantee(), 4);
}

}  // namespace
}  // namespace vantobel::wheels
