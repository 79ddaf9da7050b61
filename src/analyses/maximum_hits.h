#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "app/session.h"
#include "records/draw_record.h"
#include "records/pick_record.h"

namespace vantobel::analyses {

// The maximum-hits test: every pick's hits over all draws of the working draw
// file, the bonus ball counted like a ball, printed from the most hits to the
// fewest, five picks to a line and 30 lines to a page.
void printMaximumHits(app::Session& session);

// Prints the page header with the current page number, then raises it.
void printHitsHeader(app::Session& session);

// The hit total of each pick, in pick order: over all draws, every pair of a
// pick number and an equal draw number (six balls and the bonus) counts 1.
std::vector<std::int32_t> countHitTotals(std::span<const records::DrawRecord> draws,
                                         std::span<const records::PickRecord> picks);

}  // namespace vantobel::analyses
