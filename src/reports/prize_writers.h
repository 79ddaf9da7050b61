#pragma once

#include <iosfwd>

#include "reports/prize_report.h"

namespace vantobel::reports {

// The prize report as text of at most 80 columns: a title, one line a pick,
// the totals and what chance alone would give.
void writePrizeText(std::ostream& out, const PrizeReport& report, char drawDrive, char pickDrive);

// The prize report as CSV under a fixed header, one row a pick.
void writePrizeCsv(std::ostream& out, const PrizeReport& report);

}  // namespace vantobel::reports
