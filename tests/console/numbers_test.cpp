#include "console/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace vantobel::console {
namespace {

struct PictureCase {
  const char* picture;
  std::int64_t value;
  const char* expected;
};

TEST(FormatPicture, RightAlignsGroupsAndOverflows) {
  const PictureCase cases[] = {
      {"##", -5, "-5"},
      {"##", -12, "%-12"},
      {"#####", 7, "    7"},
      {"##", 0, " 0"},
      {"#", 0, "0"},
      {"##", 123, "%123"},
      {"###", 12, " 12"},
      {"####", -5, "  -5"},
      {"####", 12345, "%12345"},
      {"######,", 1234, "  1,234"},
      {"######,", 123456, "123,456"},
      {"######,", 1234567, "%1,234,567"},
      {"#####,", 999, "   999"},
      {"#####,", 1000, " 1,000"},
      {"######,", -1000, " -1,000"},
      {"#####", -32768, "%-32768"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(formatPicture(c.picture, c.value), c.expected) << c.picture << " " << c.value;
  }
  EXPECT_EQ(formatPicture("!", std::string_view("CAT")), "C");
}

// Unlike "##" for other numbers, a stored year below 10 keeps its leading
// zero; a damaged year outside 0 to 99 is written as any number would be.
TEST(YearForms, DigitsPictureAndListForm) {
  struct Case {
    std::int64_t year;
    const char* digits;
    const char* picture;
    const char* list;
  };
  const Case cases[] = {
      {5, "05", "05", " 05 "},  {0, "00", "00", " 00 "}, {10, "10", "10", " 10 "},
      {87, "87", "87", " 87 "}, {-5, "-5", "-5", "-5 "}, {100, "100", "%100", " 100 "},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(yearDigits(c.year), c.digits) << c.year;
    EXPECT_EQ(formatYear(c.year), c.picture) << c.year;
    EXPECT_EQ(listYear(c.year), c.list) << c.year;
  }
}

TEST(ListNumber, HasSignPlaceAndTrailingBlank) {
  EXPECT_EQ(listNumber(0), " 0 ");
  EXPECT_EQ(listNumber(7), " 7 ");
  EXPECT_EQ(listNumber(-3), "-3 ");
  EXPECT_EQ(listNumber(152), " 152 ");
  EXPECT_EQ(listNumber(-32768), "-32768 ");
}

TEST(NumericValue, ReadsTheNumberAtTheStart) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"07", 7},
      {"7\r", 7},
      {" 5", 5},
      {"ab", 0},
      {"-1", -1},
      {".5", 0.5},
      {"", 0},
      {"1 2", 12},
      {"\t3\n4", 34},
      {"1.5.2", 1.5},
      {"1E2", 100},
      {"2d1", 20},
      {"+4", 4},
      {"12x", 12},
      {"1e", 1},
      {"-", 0},
      {".", 0},
      {"3-", 3},
      {"1e0000005", 1e5},
      {"25e-00000001", 2.5},
      {"1e99999", HUGE_VAL},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(numericValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(RoundHalfEven, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(roundHalfEven(0.5), 0);
  EXPECT_EQ(roundHalfEven(1.5), 2);
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(0.9), 1);
  EXPECT_EQ(roundHalfEven(-0.5), 0);
  EXPECT_EQ(roundHalfEven(-1.5), -2);
  EXPECT_EQ(roundHalfEven(1e300), INT64_MAX);
}

}  // namespace
}  // namespace vantobel::console
