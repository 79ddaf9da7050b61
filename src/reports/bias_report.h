#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "exchange/draw_dates.h"
#include "records/draw_record.h"
#include "reports/draw_selection.h"

namespace vantobel::reports {

using NumberCounts = std::array<std::int64_t, kHighestNumber>;  // index 0 is number 1

// A chi-square test; without a p-value when an expected count is below 5.
struct ChiSquareTest {
  double statistic = 0.0;
  int degreesOfFreedom = 0;
  std::optional<double> pValue;  // none: too few draws to test
  bool uneven = false;           // the p-value is below the Bonferroni threshold
};

// The draws of one machine, ball set or both (or all draws).
struct BiasGroup {
  std::string name;  // "all", "machine 1", "ball set A", "machine 1 ball set A"
  std::int64_t draws = 0;
  NumberCounts balls{};  // among the six balls
  NumberCounts bonus{};
  double expected = 0.0;       // of each number among the balls, if every number were as likely
  double bonusExpected = 0.0;  // of each number as the bonus
  ChiSquareTest uniform;       // the balls against the expected count, 48 degrees of freedom
  std::array<int, 3> most{};   // the most frequent numbers, most first; lower numbers first among ties
  std::array<int, 3> least{};  // the least frequent, least first
};

// Machine 1 against machine 2, or the ball sets against each other.
struct BiasComparison {
  std::string name;  // "machines" or "ball sets"
  std::int64_t draws = 0;
  ChiSquareTest homogeneity;
};

struct BiasReport {
  std::int64_t drawCount = 0;
  std::optional<DateRange> dates;
  std::vector<BiasGroup> groups;  // only those with draws
  std::array<BiasComparison, 2> comparisons;
  int testsMade = 0;        // the tests that gave a p-value
  double threshold = 0.01;  // 0.01 divided by the tests made
  std::vector<RecordNote> notes;
};

constexpr double kSignificance = 0.01;
constexpr double kFewestExpected = 5.0;

// Whether the balls of the draws on or after a date (all draws without one)
// favour some numbers, in all draws and by machine and ball set, and whether
// the machines or the ball sets differ from each other.
BiasReport biasReport(std::span<const records::DrawRecord> draws, const std::optional<exchange::CalendarDate>& since);

// The chance of a chi-square statistic at least this large.
double chiSquarePValue(double statistic, int degreesOfFreedom);

// The counts against a uniform expectation (the counts' total over 49).
ChiSquareTest uniformTest(const NumberCounts& counts);

// The rows of a contingency table, groups by numbers, against the
// expectation that every group draws the numbers alike.
ChiSquareTest homogeneityTest(std::span<const NumberCounts> rows);

}  // namespace vantobel::reports
