#include "analyses/wheel_limit.h"

#include <cstdint>

namespace vantobel::analyses {

namespace {

constexpr int kFewestEntries = 7;
constexpr int kMostEntries = 49;

// The number of ways to choose 6 of n numbers. After step k the running value
// is C(n - 6 + k, k), so every division is exact, and the largest value on the
// way, 6 x C(49, 6), stays well inside 32 bits.
std::int32_t sixNumberCombinations(std::int32_t n) {
  std::int32_t combinations = 1;
  for (std::int32_t k = 1; k <= 6; ++k) combinations = combinations * (n - 6 + k) / k;
  return combinations;
}

}  // namespace

void wheelLimit(app::Session& session) {
  console::Console& console = session.console;
  console.clearScreen();
  console.moveCursor(10, 10);
  console.writeText("Enter 2 digits as the number of entries in your Wheel (07 - 49)!");
  std::int64_t entries = 0;
  do {
    entries = console.readKeyNumber(2);
  } while (entries < kFewestEntries || entries > kMostEntries);
  console.moveCursor(12, 40);
  console.writeNumber(entries);
  console.endLine();
  console.moveCursor(14, 25);
  console.writeText("You could wheel up to");
  console.writeNumber(sixNumberCombinations(static_cast<std::int32_t>(entries)));
  console.writeText("Picks");
  console.endLine();
  console.pauseSeconds(3);
}

}  // namespace vantobel::analyses
