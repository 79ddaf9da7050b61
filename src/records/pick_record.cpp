#include "records/pick_record.h"

#include "records/combinations.h"
#include "records/little_endian.h"

namespace vantobel::records {

std::int32_t sixNumberCombinations(std::int32_t n) { return static_cast<std::int32_t>(binomial(n, 6)); }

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
