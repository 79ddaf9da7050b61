#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "app/session.h"
#include "records/pick_record.h"

namespace vantobel::picks {

inline constexpr int kMaxPicks = 500;

// Closes every file, opens the pick file as file 1, counts it into
// pickCount and shows the count for 2 seconds. The file stays open.
void showPickCount(app::Session& session);

// Shows currentPick on one row, six labelled numbers.
void showPick(app::Session& session, int row);

// Sorts currentPick ascending: the bubble sort that carries the smallest
// remaining number forward, never exchanging equal numbers.
void sortPick(app::Session& session);

// A pseudo-random whole number from 1 to n, the generator re-seeded from the
// clock first.
int randomIndex(app::Session& session, int n);

// Record n of the pick file open in a slot; all zero past the end.
records::PickRecord readPick(app::Session& session, int slot, std::int64_t recordNumber);
void writePick(app::Session& session, int slot, std::int64_t recordNumber, const records::PickRecord& pick);

// Closes every file, opens the pick file as file 1 and sets pickCount.
// Returns the file's whole-record count, which pickCount holds wrapped to
// 16 bits.
std::int64_t openPickFile(app::Session& session);

// The whole records of the pick file open as file 1, in order.
std::vector<records::PickRecord> readAllPicks(app::Session& session);

// Closes every file and gives the pick file exactly these picks, through a
// fresh scratch file renamed over it.
void replacePickFile(app::Session& session, std::span<const records::PickRecord> picks);

// Whether a number is one of the six of currentPick.
bool isInCurrentPick(const app::Session& session, int number);

}  // namespace vantobel::picks
