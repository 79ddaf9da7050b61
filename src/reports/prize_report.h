#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "exchange/draw_dates.h"
#include "records/combinations.h"
#include "records/draw_record.h"
#include "records/pick_record.h"
#include "reports/draw_selection.h"

namespace vantobel::reports {

// The 6/49 prize tiers, best first. The bonus ball counts only with five balls.
enum PrizeTier { kMatch6, kMatch5Bonus, kMatch5, kMatch4, kMatch3 };
constexpr int kPrizeTiers = 5;

// The chance of each tier for one pick in one draw: the ways to match it out
// of the 13,983,816 choices of six numbers from 49.
constexpr double kSixNumberChoices = static_cast<double>(records::binomial(49, 6));
constexpr std::array<double, kPrizeTiers> kTierWays{1.0, 6.0, 252.0, 13545.0, 246820.0};

// The first draw, in record order, that gave a pick its best tier.
struct BestResult {
  PrizeTier tier = kMatch3;
  exchange::CalendarDate date;
  std::int16_t drawNumber = 0;
};

struct PickPrizes {
  std::int64_t record = 0;  // from 1
  records::PickRecord pick;
  std::array<std::int64_t, kPrizeTiers> tierCounts{};
  std::optional<BestResult> best;  // none when no draw matched 3 or more
};

struct PrizeReport {
  std::int64_t drawCount = 0;
  std::optional<DateRange> dates;
  std::vector<PickPrizes> picks;
  std::array<std::int64_t, kPrizeTiers> totals{};
  std::array<double, kPrizeTiers> expected{};  // by chance, for as many picks and draws
  std::vector<RecordNote> notes;
};

// How often every pick reached each prize tier in the draws on or after a
// date (all draws without one). Numbers outside 1 to 49 match nothing; a pick
// that repeats a number matches with the numbers it has.
PrizeReport prizeReport(std::span<const records::DrawRecord> draws, std::span<const records::PickRecord> picks,
                        const std::optional<exchange::CalendarDate>& since);

}  // namespace vantobel::reports
