#pragma once

#include <string>

#include "reports/bias_report.h"

namespace vantobel::reports {

// The bias report as an SVG 1.1 picture: one bar chart a group, the 49 ball
// counts against a line at the expected count, an uneven group in red.
std::string biasSvg(const BiasReport& report);

// Text with the five characters XML gives a meaning written as references.
std::string escapedXml(const std::string& text);

}  // namespace vantobel::reports
