#include "wheels/coverage.h"

#include <algorithm>
#include <bit>
#include <cstdio>

namespace vantobel::wheels {

namespace {

constexpr int kFewestDrawn = 2;
constexpr int kMostDrawn = 6;
constexpr std::uint64_t kProgressStep = 1 << 16;

// The largest overlap of one set with any pick, stopping at `most`. The
// overlaps are bit counts of 64-bit words; with the popcnt instruction where
// the processor has one.
#if defined(__x86_64__) && defined(__GNUC__)
__attribute__((target_clones("popcnt", "default")))
#endif
int largestOverlap(NumberSet set, const NumberSet* picks, std::size_t count, int most) {
  int best = 0;
  for (std::size_t p = 0; p < count; ++p) {
    const int shared = std::popcount(set & picks[p]);
    if (shared > best) {
      best = shared;
      if (best >= most) break;
    }
  }
  return best;
}

// A share rounded down to `places` decimals, so that only a full share shows
// as 1 (or 100 %); in whole numbers, since part is below C(49, 6) and scale
// at most 10^6.
std::string shareText(std::uint64_t part, std::uint64_t whole, int places, bool percent) {
  std::uint64_t scale = 1;
  for (int i = 0; i < places + (percent ? 2 : 0); ++i) scale *= 10;
  std::uint64_t unit = 1;
  for (int i = 0; i < places; ++i) unit *= 10;
  const std::uint64_t scaled = whole == 0 ? 0 : part * scale / whole;
  char text[40];
  std::snprintf(text, sizeof text, "%llu.%0*llu", static_cast<unsigned long long>(scaled / unit), places,
                static_cast<unsigned long long>(scaled % unit));
  return text;
}

}  // namespace

int DrawnCoverage::guarantee() const {
  int t = 0;
  while (t < drawn && reaching[static_cast<std::size_t>(t + 1)] == subsets) ++t;
  return t;
}

DrawnCoverage checkDrawn(int wheelSize, std::span<const NumberSet> picks, int drawn, const Progress& progress,
                         int enough) {
  DrawnCoverage result;
  result.drawn = drawn;
  result.subsets = binomial(wheelSize, drawn);
  std::array<std::uint64_t, 7> best{};
  const NumberSet end = NumberSet{1} << wheelSize;
  std::uint64_t done = 0;
  const int most = std::min(drawn, enough);
  for (NumberSet set = firstSet(drawn); set < end; set = nextSet(set)) {
    ++best[static_cast<std::size_t>(largestOverlap(set, picks.data(), picks.size(), most))];
    if (++done % kProgressStep == 0 && progress) progress(done, result.subsets);
  }
  std::uint64_t reaching = 0;
  for (int t = drawn; t >= 0; --t) {
    reaching += best[static_cast<std::size_t>(t)];
    result.reaching[static_cast<std::size_t>(t)] = reaching;
  }
  return result;
}

Coverage checkCoverage(const WheelNumbers& wheel, std::span<const records::PickRecord> picks,
                       const Progress& progress) {
  Coverage coverage;
  coverage.wheelSize = wheel.size();
  coverage.picks = picks.size();
  std::vector<NumberSet> sets;
  for (const records::PickRecord& pick : picks) {
    if (wheel.holdsOthers(pick)) ++coverage.picksWithOthers;
    sets.push_back(wheel.setOf(pick));
  }
  // Larger sets first find the largest overlap sooner; a repeated set adds nothing.
  std::sort(sets.begin(), sets.end(),
            [](NumberSet a, NumberSet b) { return sizeOf(a) != sizeOf(b) ? sizeOf(a) > sizeOf(b) : a < b; });
  sets.erase(std::unique(sets.begin(), sets.end()), sets.end());

  std::uint64_t total = 0;
  const int most = std::min(kMostDrawn, wheel.size());
  for (int m = kFewestDrawn; m <= most; ++m) total += binomial(wheel.size(), m);
  std::uint64_t before = 0;
  for (int m = kFewestDrawn; m <= most; ++m) {
    const Progress step = [&](std::uint64_t done, std::uint64_t) {
      if (progress) progress(before + done, total);
    };
    coverage.drawn.push_back(checkDrawn(wheel.size(), sets, m, step));
    before += binomial(wheel.size(), m);
  }
  if (progress) progress(total, total);
  return coverage;
}

std::string guaranteeLine(int drawn, int wheelSize, int atLeast) {
  return "if " + std::to_string(drawn) + " of your " + std::to_string(wheelSize) +
         " numbers are drawn, one pick holds at least " + std::to_string(atLeast) + " of them: always";
}

std::string coverageText(const Coverage& coverage) {
  std::string text = std::to_string(coverage.picks) + (coverage.picks == 1 ? " pick" : " picks") + " on a wheel of " +
                     std::to_string(coverage.wheelSize) + " numbers.\n";
  for (const DrawnCoverage& drawn : coverage.drawn) {
    const int guarantee = drawn.guarantee();
    text += guaranteeLine(drawn.drawn, coverage.wheelSize, guarantee) + "\n";
    for (int t = guarantee + 1; t <= drawn.drawn; ++t) {
      text += "  " + std::to_string(t) +
              " of them: " + shareText(drawn.reaching[static_cast<std::size_t>(t)], drawn.subsets, 1, true) + " %\n";
    }
  }
  if (coverage.picksWithOthers == 0) {
    text += "No pick holds a number outside the wheel.\n";
  } else {
    text += std::to_string(coverage.picksWithOthers) + " of the " + std::to_string(coverage.picks) +
            (coverage.picksWithOthers == 1 ? " picks holds" : " picks hold") + " numbers outside the wheel.\n";
  }
  return text;
}

std::string coverageCsv(const Coverage& coverage) {
  std::string text = "Drawn,AtLeast,Share\n";
  for (const DrawnCoverage& drawn : coverage.drawn) {
    for (int t = 0; t <= drawn.drawn; ++t) {
      text += std::to_string(drawn.drawn) + "," + std::to_string(t) + "," +
              shareText(drawn.reaching[static_cast<std::size_t>(t)], drawn.subsets, 6, false) + "\n";
    }
  }
  return text;
}

}  // namespace vantobel::wheels
