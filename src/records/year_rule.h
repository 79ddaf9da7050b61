#pragma once

#include <optional>

namespace vantobel::records {

// The year field of a draw holds the last two digits of the year: 86 to 99
// are 1986 to 1999, 00 to 85 are 2000 to 2085. These are the only places
// that turn a stored year into a calendar year or back.
constexpr int kFirstYear = 1986;
constexpr int kLastYear = 2085;

// The calendar year of a stored year. A stored value outside 0 to 99 (a
// damaged record) is taken as 1900 plus the value, as it always was.
int fullYear(int storedYear);

// The stored two digits of a calendar year from 1986 to 2085; nothing for
// any other year.
std::optional<int> storedYearOf(int calendarYear);

// Whether stored year a comes before stored year b in time.
inline bool storedYearIsBefore(int a, int b) { return fullYear(a) < fullYear(b); }

}  // namespace vantobel::records
