#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "records/draw_record.h"

namespace vantobel::exchange {

// A calendar date with a four-digit year.
struct CalendarDate {
  int year = 0;
  int month = 0;
  int day = 0;

  auto operator<=>(const CalendarDate&) const = default;
};

// Reads a real calendar date written as 27-Dec-2014, 2014-12-27 or
// 27/12/2014 (day first), or, when a format is given, in that strftime-style
// format only. Nothing when the text is not a whole date of such a form.
std::optional<CalendarDate> parseDate(std::string_view text, const std::string& format = "");

// 2014-12-27.
std::string isoDate(const CalendarDate& date);

// The calendar date of a draw, its year by the year rule.
CalendarDate drawDate(const records::DrawRecord& draw);

}  // namespace vantobel::exchange
