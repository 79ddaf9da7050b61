#include "records/year_rule.h"

#include <gtest/gtest.h>

namespace vantobel::records {
namespace {

TEST(YearRule, TwoDigitsMeanTheYearsFrom1986To2085) {
  const struct {
    int stored;
    int full;
  } cases[] = {{86, 1986}, {99, 1999}, {0, 2000}, {5, 2005}, {26, 2026}, {85, 2085}, {100, 2000}, {-1, 1899}};
  for (const auto& c : cases) EXPECT_EQ(fullYear(c.stored), c.full) << c.stored;
  for (int year = kFirstYear; year <= kLastYear; ++year) EXPECT_EQ(fullYear(*storedYearOf(year)), year) << year;
  EXPECT_EQ(storedYearOf(1985), std::nullopt);
  EXPECT_EQ(storedYearOf(2086), std::nullopt);
}

TEST(YearRule, TheNewCenturyComesAfterTheOld) {
  EXPECT_TRUE(storedYearIsBefore(99, 0));
  EXPECT_TRUE(storedYearIsBefore(86, 99));
  EXPECT_TRUE(storedYearIsBefore(4, 5));
  EXPECT_FALSE(storedYearIsBefore(0, 99));
  EXPECT_FALSE(storedYearIsBefore(5, 5));
}

}  // namespace
}  // namespace vantobel::records
