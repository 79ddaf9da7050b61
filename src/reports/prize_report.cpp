#include "reports/prize_report.h"

#include <algorithm>
#include <bit>
#include <string>

namespace vantobel::reports {

namespace {

void notePick(const records::PickRecord& pick, std::int64_t record, std::vector<RecordNote>& notes) {
  const auto begin = pick.numbers.begin();
  for (auto at = begin; at != pick.numbers.end(); ++at) {
    const std::int16_t number = *at;
    if (!inNumberRange(number)) {
      notes.push_back({RecordNote::File::kPicks, record,
                       "number " + std::to_string(number) + " is outside 1 to 49 and is not counted"});
    } else if (std::count(begin, at, number) == 1) {
      // Noted once, at its second place.
      const auto times = std::count(begin, pick.numbers.end(), number);
      notes.push_back({RecordNote::File::kPicks, record,
                       "number " + std::to_string(number) + " stands " + std::to_string(times) +
                           " times; the pick is reported as it stands"});
    }
  }
}

// Three and four hits are tallied without a branch, as counts in the low and
// high halves of one word; only five or six hits, a few in a million pairs,
// leave the loop.
constexpr std::array<std::uint64_t, 8> kTallyLanes{0, 0, 0, 1, std::uint64_t{1} << 32, 0, 0, 0};

// What one pick reached in the draws.
struct PickTally {
  std::array<std::int64_t, kPrizeTiers> counts{};
  int bestTier = kPrizeTiers;  // none yet
  std::size_t bestDraw = 0;

  // Out of line: it is rare, and the loop that calls it stays as tight as a
  // bare count of bits.
  [[gnu::noinline]] void matchFiveOrSix(int hits, bool bonus, std::size_t draw) {
    const int tier = hits == 6 ? kMatch6 : bonus ? kMatch5Bonus : kMatch5;
    ++counts[static_cast<std::size_t>(tier)];
    if (tier < bestTier) {
      bestTier = tier;
      bestDraw = draw;
    }
  }
};

PickTally tallyPick(std::uint64_t pickMask, const std::vector<std::uint64_t>& ballMasks,
                    const std::vector<std::uint64_t>& bonusMasks) {
  PickTally tally;
  const std::uint64_t* balls = ballMasks.data();
  const std::size_t drawCount = ballMasks.size();
  std::uint64_t lanes = 0;
  for (std::size_t d = 0; d < drawCount; ++d) {
    const int hits = std::popcount(pickMask & balls[d]);
    lanes += kTallyLanes[static_cast<std::size_t>(hits)];
    if (hits >= 5) [[unlikely]]
      tally.matchFiveOrSix(hits, (pickMask & bonusMasks[d]) != 0, d);
  }
  tally.counts[kMatch3] = static_cast<std::int64_t>(lanes & 0xFFFFFFFFU);
  tally.counts[kMatch4] = static_cast<std::int64_t>(lanes >> 32);
  // Without five or six, the first draw of four or three hits is found again:
  // three hits come about one draw in 57, so the search is short.
  for (const int tier : {kMatch4, kMatch3}) {
    if (tally.bestTier < kPrizeTiers || tally.counts[static_cast<std::size_t>(tier)] == 0) continue;
    const int hits = tier == kMatch4 ? 4 : 3;
    std::size_t d = 0;
    while (std::popcount(pickMask & balls[d]) != hits) ++d;
    tally.bestTier = tier;
    tally.bestDraw = d;
  }
  return tally;
}

}  // namespace

PrizeReport prizeReport(std::span<const records::DrawRecord> draws, std::span<const records::PickRecord> picks,
                        const std::optional<exchange::CalendarDate>& since) {
  PrizeReport report;
  const DrawSelection selection = selectDraws(draws, since);
  report.drawCount = static_cast<std::int64_t>(selection.indices.size());
  report.dates = selection.dates;

  // Every draw as two masks, its balls and a bonus that is not among them,
  // so that each pick-draw pair is one intersection and one bit count.
  std::vector<std::uint64_t> ballMasks;
  std::vector<std::uint64_t> bonusMasks;
  ballMasks.reserve(selection.indices.size());
  bonusMasks.reserve(selection.indices.size());
  for (const std::size_t index : selection.indices) {
    const records::DrawRecord& draw = draws[index];
    noteDrawOutOfRange(draw, static_cast<std::int64_t>(index) + 1, report.notes);
    ballMasks.push_back(numberMask(draw.balls));
    bonusMasks.push_back(numberMask(std::span<const std::int16_t>(&draw.bonus, 1)) & ~ballMasks.back());
  }

  report.picks.reserve(picks.size());
  for (std::size_t p = 0; p < picks.size(); ++p) {
    PickPrizes prizes;
    prizes.record = static_cast<std::int64_t>(p) + 1;
    prizes.pick = picks[p];
    notePick(prizes.pick, prizes.record, report.notes);
    const PickTally tally = tallyPick(numberMask(prizes.pick.numbers), ballMasks, bonusMasks);
    prizes.tierCounts = tally.counts;
    const int bestTier = tally.bestTier;
    const std::size_t bestDraw = tally.bestDraw;
    if (bestTier < kPrizeTiers) {
      const records::DrawRecord& draw = draws[selection.indices[bestDraw]];
      prizes.best = BestResult{static_cast<PrizeTier>(bestTier), exchange::drawDate(draw), draw.drawNumber};
    }
    for (int tier = 0; tier < kPrizeTiers; ++tier) {
      report.totals[static_cast<std::size_t>(tier)] += prizes.tierCounts[static_cast<std::size_t>(tier)];
    }
    report.picks.push_back(prizes);
  }

  const double pairs = static_cast<double>(picks.size()) * static_cast<double>(report.drawCount);
  for (std::size_t tier = 0; tier < kTierWays.size(); ++tier) {
    report.expected[tier] = pairs * kTierWays[tier] / kSixNumberChoices;
  }
  return report;
}

}  // namespace vantobel::reports
