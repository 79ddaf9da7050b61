#include "reports/bias_report.h"

#include <algorithm>
#include <boost/math/distributions/chi_squared.hpp>
#include <numeric>

namespace vantobel::reports {

namespace {

constexpr int kNumbers = kHighestNumber;
constexpr int kMachines = 2;
constexpr int kBallSets = 4;
constexpr std::array<char, kBallSets> kBallSetLetters{'A', 'B', 'C', 'D'};

// Group slots: all, the machines, the ball sets, then each machine with each ball set.
constexpr int kAll = 0;
constexpr int kFirstMachine = 1;
constexpr int kFirstBallSet = kFirstMachine + kMachines;
constexpr int kFirstCombination = kFirstBallSet + kBallSets;
constexpr int kGroupSlots = kFirstCombination + kMachines * kBallSets;

std::string slotName(int slot) {
  if (slot == kAll) return "all";
  if (slot < kFirstBallSet) return "machine " + std::to_string(slot - kFirstMachine + 1);
  if (slot < kFirstCombination) return std::string("ball set ") + kBallSetLetters[slot - kFirstBallSet];
  const int combination = slot - kFirstCombination;
  return "machine " + std::to_string(combination / kBallSets + 1) + " ball set " +
         kBallSetLetters[combination % kBallSets];
}

std::int64_t total(const NumberCounts& counts) {
  return std::accumulate(counts.begin(), counts.end(), std::int64_t{0});
}

// The three numbers first in the order of the comparison, lower numbers first among equal counts.
template <typename Before>
std::array<int, 3> firstThree(const NumberCounts& counts, Before before) {
  std::array<int, kNumbers> numbers{};
  std::iota(numbers.begin(), numbers.end(), 1);
  std::stable_sort(numbers.begin(), numbers.end(), [&](int a, int b) { return before(counts[a - 1], counts[b - 1]); });
  return {numbers[0], numbers[1], numbers[2]};
}

BiasComparison compare(const std::string& name, std::span<const BiasGroup* const> groups) {
  BiasComparison comparison;
  comparison.name = name;
  std::vector<NumberCounts> rows;
  for (const BiasGroup* group : groups) {
    comparison.draws += group->draws;
    rows.push_back(group->balls);
  }
  comparison.homogeneity = homogeneityTest(rows);
  return comparison;
}

}  // namespace

double chiSquarePValue(double statistic, int degreesOfFreedom) {
  const boost::math::chi_squared distribution(degreesOfFreedom);
  return boost::math::cdf(boost::math::complement(distribution, std::max(statistic, 0.0)));
}

ChiSquareTest uniformTest(const NumberCounts& counts) {
  ChiSquareTest test;
  test.degreesOfFreedom = kNumbers - 1;
  const double expected = static_cast<double>(total(counts)) / kNumbers;
  if (expected <= 0.0) return test;
  for (const std::int64_t count : counts) {
    const double difference = static_cast<double>(count) - expected;
    test.statistic += difference * difference / expected;
  }
  if (expected >= kFewestExpected) test.pValue = chiSquarePValue(test.statistic, test.degreesOfFreedom);
  return test;
}

ChiSquareTest homogeneityTest(std::span<const NumberCounts> rows) {
  ChiSquareTest test;
  test.degreesOfFreedom = std::max(static_cast<int>(rows.size()) - 1, 0) * (kNumbers - 1);
  if (rows.size() < 2) return test;
  NumberCounts columns{};
  std::vector<std::int64_t> rowTotals;
  for (const NumberCounts& row : rows) {
    rowTotals.push_back(total(row));
    for (int n = 0; n < kNumbers; ++n) columns[n] += row[n];
  }
  const double grandTotal = static_cast<double>(total(columns));
  bool enough = grandTotal > 0.0;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (int n = 0; n < kNumbers; ++n) {
      const double expected = grandTotal > 0.0 ? static_cast<double>(rowTotals[r]) * columns[n] / grandTotal : 0.0;
      if (expected < kFewestExpected) enough = false;
      // A cell that expects nothing holds nothing and adds nothing.
      if (expected <= 0.0) continue;
      const double difference = static_cast<double>(rows[r][n]) - expected;
      test.statistic += difference * difference / expected;
    }
  }
  if (enough) test.pValue = chiSquarePValue(test.statistic, test.degreesOfFreedom);
  return test;
}

BiasReport biasReport(std::span<const records::DrawRecord> draws, const std::optional<exchange::CalendarDate>& since) {
  BiasReport report;
  const DrawSelection selection = selectDraws(draws, since);
  report.drawCount = static_cast<std::int64_t>(selection.indices.size());
  report.dates = selection.dates;

  std::array<BiasGroup, kGroupSlots> slots;
  for (int slot = 0; slot < kGroupSlots; ++slot) slots[slot].name = slotName(slot);
  for (const std::size_t index : selection.indices) {
    const records::DrawRecord& draw = draws[index];
    noteDrawOutOfRange(draw, static_cast<std::int64_t>(index) + 1, report.notes);
    std::array<int, 4> held{kAll, -1, -1, -1};
    const bool knownMachine = draw.machine >= 1 && draw.machine <= kMachines;
    const auto letter = std::find(kBallSetLetters.begin(), kBallSetLetters.end(), draw.ballSet);
    const bool knownBallSet = letter != kBallSetLetters.end();
    const int ballSet = static_cast<int>(letter - kBallSetLetters.begin());
    if (knownMachine) held[1] = kFirstMachine + draw.machine - 1;
    if (knownBallSet) held[2] = kFirstBallSet + ballSet;
    if (knownMachine && knownBallSet) held[3] = kFirstCombination + (draw.machine - 1) * kBallSets + ballSet;
    for (const int slot : held) {
      if (slot < 0) continue;
      BiasGroup& group = slots[slot];
      ++group.draws;
      for (const std::int16_t ball : draw.balls) {
        if (inNumberRange(ball)) ++group.balls[ball - 1];
      }
      if (inNumberRange(draw.bonus)) ++group.bonus[draw.bonus - 1];
    }
  }

  for (BiasGroup& group : slots) {
    group.expected = static_cast<double>(total(group.balls)) / kNumbers;
    group.bonusExpected = static_cast<double>(total(group.bonus)) / kNumbers;
    group.uniform = uniformTest(group.balls);
    group.most = firstThree(group.balls, std::greater<>());
    group.least = firstThree(group.balls, std::less<>());
  }
  std::vector<const BiasGroup*> machines;
  std::vector<const BiasGroup*> ballSets;
  for (int slot = 0; slot < kGroupSlots; ++slot) {
    if (slots[slot].draws == 0) continue;
    if (slot >= kFirstMachine && slot < kFirstBallSet) machines.push_back(&slots[slot]);
    if (slot >= kFirstBallSet && slot < kFirstCombination) ballSets.push_back(&slots[slot]);
  }
  report.comparisons = {compare("machines", machines), compare("ball sets", ballSets)};
  for (BiasGroup& group : slots) {
    if (group.draws > 0) report.groups.push_back(group);
  }

  // Bonferroni: with m tests made, a test is marked only below 0.01 / m.
  std::vector<ChiSquareTest*> tests;
  for (BiasGroup& group : report.groups) tests.push_back(&group.uniform);
  for (BiasComparison& comparison : report.comparisons) tests.push_back(&comparison.homogeneity);
  report.testsMade = static_cast<int>(
      std::count_if(tests.begin(), tests.end(), [](const ChiSquareTest* test) { return test->pValue.has_value(); }));
  report.threshold = kSignificance / std::max(report.testsMade, 1);
  for (ChiSquareTest* test : tests) test->uneven = test->pValue && *test->pValue < report.threshold;
  return report;
}

}  // namespace vantobel::reports
