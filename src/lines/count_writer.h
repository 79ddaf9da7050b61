#pragma once

#include <cstdint>
#include <string>

#include "lines/line_search.h"

namespace vantobel::lines {

// A count of lines with its thousands grouped: 13,983,816.
std::string countText(std::uint64_t count);

// The counts of picks build: the lines of 6 from 1 to highest, then, when
// filters are given, how many pass each alone and all together, a line each.
std::string countsText(const LineCounts& counts, int highest);

}  // namespace vantobel::lines
