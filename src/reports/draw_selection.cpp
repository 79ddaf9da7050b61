#include "reports/draw_selection.h"

#include <algorithm>

namespace vantobel::reports {

DrawSelection selectDraws(std::span<const records::DrawRecord> draws,
                          const std::optional<exchange::CalendarDate>& since) {
  DrawSelection selection;
  selection.indices.reserve(draws.size());
  for (std::size_t index = 0; index < draws.size(); ++index) {
    const exchange::CalendarDate date = exchange::drawDate(draws[index]);
    if (since && date < *since) continue;
    selection.indices.push_back(index);
    if (!selection.dates) {
      selection.dates = DateRange{date, date};
    } else {
      selection.dates->first = std::min(selection.dates->first, date);
      selection.dates->last = std::max(selection.dates->last, date);
    }
  }
  return selection;
}

std::uint64_t numberMask(std::span<const std::int16_t> numbers) {
  std::uint64_t mask = 0;
  for (const std::int16_t number : numbers) {
    if (inNumberRange(number)) mask |= std::uint64_t{1} << number;
  }
  return mask;
}

void noteDrawOutOfRange(const records::DrawRecord& draw, std::int64_t record, std::vector<RecordNote>& notes) {
  for (const std::int16_t ball : draw.balls) {
    if (!inNumberRange(ball)) {
      notes.push_back({RecordNote::File::kDraws, record,
                       "ball " + std::to_string(ball) + " is outside 1 to 49 and is not counted"});
    }
  }
  if (!inNumberRange(draw.bonus)) {
    notes.push_back({RecordNote::File::kDraws, record,
                     "bonus ball " + std::to_string(draw.bonus) + " is outside 1 to 49 and is not counted"});
  }
}

std::string drawsDescription(std::int64_t drawCount, char drive, const std::optional<DateRange>& dates) {
  std::string text = groupedCount(drawCount) + (drawCount == 1 ? " draw" : " draws") + " on " + std::string(1, drive);
  if (dates) text += ", " + exchange::isoDate(dates->first) + " to " + exchange::isoDate(dates->last);
  return text;
}

std::string groupedCount(std::int64_t count) {
  const std::string digits = std::to_string(count < 0 ? -count : count);
  std::string text;
  for (std::size_t at = 0; at < digits.size(); ++at) {
    if (at > 0 && (digits.size() - at) % 3 == 0) text += ',';
    text += digits[at];
  }
  return count < 0 ? "-" + text : text;
}

}  // namespace vantobel::reports
