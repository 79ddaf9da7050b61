#pragma once

#include <cstdint>
#include <string>

#include "app/session.h"

namespace vantobel::analyses {

// What the page header of a draw-hits report needs besides the page number.
struct DrawHitsReport {
  std::string month;  // the chosen draw's date, as decimal texts without blanks
  std::string day;
  std::string year;
  std::int16_t lineCounter = 0;
};

// The draw-hits test: the user chooses a draw of the working draw file, then
// every pick's hits in that draw are printed as bars, 30 picks a page.
void checkDrawHits(app::Session& session);

// Prints the page header with the current page number, then raises the page
// number and starts the page's line count.
void printDrawHitsHeader(app::Session& session, DrawHitsReport& report);

}  // namespace vantobel::analyses
