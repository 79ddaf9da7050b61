#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "exchange/draw_dates.h"
#include "records/draw_record.h"
#include "records/pick_record.h"

namespace vantobel::reports {

// A remark on one record that a report counted in part, for standard error.
struct RecordNote {
  enum class File { kDraws, kPicks };
  File file = File::kDraws;
  std::int64_t record = 0;  // from 1, as in the file
  std::string text;

  bool operator==(const RecordNote&) const = default;
};

// The earliest and latest dates of a selection of draws.
struct DateRange {
  exchange::CalendarDate first;
  exchange::CalendarDate last;
};

// The draws a report reads, and where they came from.
struct DrawSelection {
  std::vector<std::size_t> indices;  // into the draw file's records, in record order
  std::optional<DateRange> dates;    // none when no draw is selected
};

// The draws dated on or after a date (years by the year rule), or every draw
// without one.
DrawSelection selectDraws(std::span<const records::DrawRecord> draws,
                          const std::optional<exchange::CalendarDate>& since);

constexpr int kLowestNumber = 1;
constexpr int kHighestNumber = 49;

inline bool inNumberRange(int number) { return number >= kLowestNumber && number <= kHighestNumber; }

// Bit n set for each number n from 1 to 49 among the numbers; others leave no bit.
std::uint64_t numberMask(std::span<const std::int16_t> numbers);

// Notes for the numbers of a draw outside 1 to 49, which no count takes in.
void noteDrawOutOfRange(const records::DrawRecord& draw, std::int64_t record, std::vector<RecordNote>& notes);

// "1,234 draws on A, 1986-01-04 to 2014-12-27"; no dates without draws.
std::string drawsDescription(std::int64_t drawCount, char drive, const std::optional<DateRange>& dates);

// A count with a comma before every group of three digits: 32,767.
std::string groupedCount(std::int64_t count);

}  // namespace vantobel::reports
