#include "reports/bias_writers.h"

#include <cstdio>
#include <ostream>

namespace vantobel::reports {

namespace {

constexpr int kNumbersPerLine = 10;
constexpr double kSmallestShown = 1e-300;

std::string printed(const char* format, auto... values) {
  char text[128];
  std::snprintf(text, sizeof text, format, values...);
  return text;
}

// The full precision a script may want, without trailing zeros.
std::string exact(double value) { return printed("%.10g", value); }

std::string verdict(const ChiSquareTest& test) {
  std::string text =
      "chi-square " + printed("%.2f", test.statistic) + " (" + std::to_string(test.degreesOfFreedom) + " df), ";
  if (!test.pValue) return text + "too few draws to test";
  return text + pValueText(*test.pValue) + (test.uneven ? ", uneven" : ", not uneven");
}

void writeCountRows(std::ostream& out, const BiasGroup& group) {
  for (int first = 1; first <= kHighestNumber; first += kNumbersPerLine) {
    const int last = std::min(first + kNumbersPerLine - 1, kHighestNumber);
    out << "  Number";
    for (int n = first; n <= last; ++n) out << printed("%6d", n);
    out << "\n  Balls ";
    for (int n = first; n <= last; ++n) out << printed("%6lld", static_cast<long long>(group.balls[n - 1]));
    out << "\n  Bonus ";
    for (int n = first; n <= last; ++n) out << printed("%6lld", static_cast<long long>(group.bonus[n - 1]));
    out << "\n";
  }
}

void writeNumbers(std::ostream& out, const char* label, const std::array<int, 3>& numbers, const BiasGroup& group) {
  out << label;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    out << (k == 0 ? " " : ", ") << numbers[k] << " (" << group.balls[numbers[k] - 1] << ")";
  }
  out << "\n";
}

std::string csvTestRow(const std::string& test, const std::string& group, std::int64_t draws,
                       const ChiSquareTest& chiSquare) {
  return test + "," + group + "," + std::to_string(draws) + "," + exact(chiSquare.statistic) + "," +
         std::to_string(chiSquare.degreesOfFreedom) + "," + (chiSquare.pValue ? exact(*chiSquare.pValue) : "") + "," +
         (!chiSquare.pValue  ? "too few"
          : chiSquare.uneven ? "yes"
                             : "no") +
         "\n";
}

void writeCsvCounts(std::ostream& out, const std::string& group, const NumberCounts& counts, double expected) {
  for (int n = 1; n <= kHighestNumber; ++n) {
    out << group << ',' << n << ',' << counts[n - 1] << ',' << exact(expected) << "\n";
  }
}

}  // namespace

std::string pValueText(double pValue) {
  if (pValue < kSmallestShown) return "p < 1e-300";
  return printed("p = %.3g", pValue);
}

void writeBiasText(std::ostream& out, const BiasReport& report, char drive) {
  out << "Balls of " << drawsDescription(report.drawCount, drive, report.dates) << "\n";
  for (const BiasGroup& group : report.groups) {
    out << "\n" << group.name << ": " << groupedCount(group.draws) << (group.draws == 1 ? " draw" : " draws") << "\n";
    writeCountRows(out, group);
    writeNumbers(out, "  Most frequent: ", group.most, group);
    writeNumbers(out, "  Least frequent:", group.least, group);
    out << "  Expected " << printed("%.2f", group.expected) << " a number among the balls, "
        << printed("%.2f", group.bonusExpected) << " as the bonus\n";
    out << "  Test: " << verdict(group.uniform) << "\n";
  }
  out << "\nBetween groups\n";
  for (const BiasComparison& comparison : report.comparisons) {
    out << "  " << comparison.name << ": " << verdict(comparison.homogeneity) << "\n";
  }
  out << "\nUneven: a p-value below 0.01 divided by the " << report.testsMade
      << (report.testsMade == 1 ? " test" : " tests") << " made, " << printed("%.3g", report.threshold) << "\n"
      << "(Bonferroni). With many groups some small p-values are expected by chance,\n"
         "and the tests assume that the draws are independent of each other. Too few\n"
         "draws to test: an expected count below 5.\n";
}

void writeBiasCsv(std::ostream& out, const BiasReport& report) {
  out << "Test,Group,Draws,ChiSquare,DF,PValue,Uneven\n";
  for (const BiasGroup& group : report.groups) out << csvTestRow("uniform", group.name, group.draws, group.uniform);
  for (const BiasComparison& comparison : report.comparisons) {
    out << csvTestRow("homogeneity", comparison.name, comparison.draws, comparison.homogeneity);
  }
  out << "\nGroup,Ball,Count,Expected\n";
  for (const BiasGroup& group : report.groups) {
    writeCsvCounts(out, group.name, group.balls, group.expected);
    writeCsvCounts(out, group.name + " bonus", group.bonus, group.bonusExpected);
  }
}

}  // namespace vantobel::reports
