#include "records/pick_record.h"

#include "records/little_endian.h"

namespace vantobel::records {

// After step k the running value is C(n - 6 + k, k), so every division is
// exact, and the largest value on the way, 6 x C(49, 6), stays well inside
// 32 bits.
std::int32_t sixNumberCombinations(std::int32_t n) {
  std::int32_t combinations = 1;
  for (std::int32_t k = 1; k <= 6; ++k) combinations = combinations * (n - 6 + k) / k;
  return combinations;
}

PickBytes encodePick(const PickRecord& pick) {
  PickBytes bytes{};
  for (int i = 0; i < 6; ++i) storeInt16(&bytes[2 * i], pick.numbers[i]);
  return bytes;
}

PickRecord decodePick(std::span<const std::uint8_t, kPickRecordLength> bytes) {
  PickRecord pick;
  for (int i = 0; i < 6; ++i) pick.numbers[i] = loadInt16(&bytes[2 * i]);
  return pick;
}

}  // namespace vantobel::records
