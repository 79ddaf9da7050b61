#pragma once

#include <span>

#include "exchange/csv.h"
#include "exchange/import_result.h"
#include "records/pick_record.h"

namespace vantobel::exchange {

// The pick file holds at most 500 picks.
inline constexpr long kMostPicks = 500;

// Reads picks from a CSV table: columns Number 1 to Number 6 (or Ball 1, N1),
// or the first six numeric columns of a file without a header, each row six
// different numbers from 1 to 49, stored ascending; or the program's own
// export format, whose picks are kept as they are. New picks follow the picks
// already held.
ImportResult<records::PickRecord> importPicks(std::span<const records::PickRecord> held, const CsvTable& table);

}  // namespace vantobel::exchange
