#include "exchange/draw_dates.h"

#include <gtest/gtest.h>

namespace vantobel::exchange {
namespace {

TEST(DrawDates, ReadsThePublishedFormsAndOnlyRealDates) {
  const struct {
    std::string text;
    std::string format;
    std::optional<CalendarDate> date;
  } cases[] = {
      {"27-Dec-2014", "", CalendarDate{2014, 12, 27}},
      {"27-dec-2014", "", CalendarDate{2014, 12, 27}},
      {"2014-12-27", "", CalendarDate{2014, 12, 27}},
      {"27/12/2014", "", CalendarDate{2014, 12, 27}},
      {"29-Feb-2004", "", CalendarDate{2004, 2, 29}},
      {"31-Feb-2005", "", std::nullopt},
      {"29-Feb-2005", "", std::nullopt},
      {"2014-13-01", "", std::nullopt},
      {"27-Dec-2014x", "", std::nullopt},
      {"", "", std::nullopt},
      {"12/27/2014", "", std::nullopt},
      {"12/27/2014", "%m/%d/%Y", CalendarDate{2014, 12, 27}},
      {"2014-12-27", "%m/%d/%Y", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parseDate(c.text, c.format), c.date) << c.text << " " << c.format;
}

TEST(DrawDates, IsoFormAndTheDateOfADraw) {
  EXPECT_EQ(isoDate({2005, 7, 4}), "2005-07-04");
  records::DrawRecord draw;
  draw.month = 7;
  draw.day = 4;
  draw.year = 5;
  EXPECT_EQ(drawDate(draw), (CalendarDate{2005, 7, 4}));
  draw.year = 87;
  EXPECT_EQ(drawDate(draw), (CalendarDate{1987, 7, 4}));
}

}  // namespace
}  // namespace vantobel::exchange
