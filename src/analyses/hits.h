#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "console/printer.h"
#include "records/draw_record.h"
#include "records/pick_record.h"

namespace vantobel::analyses {

// How many of a pick's numbers a draw hit: the pairs of a pick number and an
// equal ball, 0 to 6; with exactly five, every pick number equal to the bonus
// ball adds 2, so that five hits and the bonus count 7. Only a pick or a draw
// that repeats a number can give a count outside 0 to 7.
std::int16_t countPickHits(const records::PickRecord& pick, const records::DrawRecord& draw);

// The bar printed for a hit count, longer and of a heavier filler with every
// hit; nothing at all for a count outside 0 to 7.
std::optional<std::string_view> hitBar(int count);

// Prints the bar of a hit count behind the text already on the line and ends
// the line; a count outside 0 to 7 prints nothing and leaves the line open.
void printHitBar(console::Printer& printer, int count);

}  // namespace vantobel::analyses
