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
    const std::uint64_t pickMask = numberMask(prizes.pick.numbers);
    int bestTier = kPrizeTiers;
    std::size_t bestDraw = 0;
    const std::size_t drawCount = ballMasks.size();
    for (std::size_t d = 0; d < drawCount; ++d) {
      const int hits = std::popcount(pickMask & ballMasks[d]);
      if (hits < 3) [[likely]]
        continue;
      int tier = kMatch3;
      if (hits == 6) {
        tier = kMatch6;
      } else if (hits == 5) {
        tier = (pickMask & bonusMasks[d]) != 0 ? kMatch5Bonus : kMatch5;
      } else if (hits == 4) {
        tier = kMatch4;
      }
      ++prizes.tierCounts[static_cast<std::size_t>(tier)];
      if (tier < bestTier) {
        bestTier = tier;
        bestDraw = d;
      }
    }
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
