#include "exchange/draw_dates.h"

#include <date/date.h>

#include <array>
#include <cstdio>
#include <sstream>

#include "records/year_rule.h"

namespace vantobel::exchange {

namespace {

constexpr std::array<const char*, 3> kPublishedFormats{"%d-%b-%Y", "%Y-%m-%d", "%d/%m/%Y"};

std::optional<CalendarDate> parseWith(std::string_view text, const char* format) {
  std::istringstream in{std::string(text)};
  in.imbue(std::locale::classic());
  date::year_month_day parsed{};
  in >> date::parse(format, parsed);
  // The whole text must be the date, and the date a real one.
  if (in.fail() || in.peek() != std::char_traits<char>::eof() || !parsed.ok()) return std::nullopt;
  return CalendarDate{static_cast<int>(parsed.year()), static_cast<int>(static_cast<unsigned>(parsed.month())),
                      static_cast<int>(static_cast<unsigned>(parsed.day()))};
}

}  // namespace

std::optional<CalendarDate> parseDate(std::string_view text, const std::string& format) {
  if (!format.empty()) return parseWith(text, format.c_str());
  for (const char* published : kPublishedFormats) {
    if (std::optional<CalendarDate> date = parseWith(text, published)) return date;
  }
  return std::nullopt;
}

std::string isoDate(const CalendarDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

CalendarDate drawDate(const records::DrawRecord& draw) { return {records::fullYear(draw.year), draw.month, draw.day}; }

}  // namespace vantobel::exchange
