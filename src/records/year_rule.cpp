#include "records/year_rule.h"

namespace vantobel::records {

int fullYear(int storedYear) {
  if (storedYear >= 0 && storedYear <= kLastYear % 100) return 2000 + storedYear;
  return 1900 + storedYear;
}

std::optional<int> storedYearOf(int calendarYear) {
  if (calendarYear < kFirstYear || calendarYear > kLastYear) return std::nullopt;
  return calendarYear % 100;
}

}  // namespace vantobel::records
