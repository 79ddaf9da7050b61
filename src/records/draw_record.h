#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace vantobel::records {

constexpr int kDrawRecordLength = 28;
// The six balls and then the bonus ball lie in a stored draw as seven
// little-endian 16-bit numbers in a row from this offset, so that a tally can
// read them in place.
constexpr int kDrawNumbersOffset = 14;
constexpr int kDrawNumbers = 7;
using DrawBytes = std::array<std::uint8_t, kDrawRecordLength>;

// One draw, as stored in every draw file: 28 bytes, packed, little-endian.
struct DrawRecord {
  std::int16_t lineNumber = 0;
  std::int16_t drawNumber = 0;
  std::int16_t machine = 0;
  char ballSet = 0;
  std::int16_t month = 0;
  std::int16_t day = 0;
  std::int16_t year = 0;
  char drawType = 0;
  std::array<std::int16_t, 6> balls{};
  std::int16_t bonus = 0;

  bool operator==(const DrawRecord&) const = default;
};

DrawBytes encodeDraw(const DrawRecord& draw);
DrawRecord decodeDraw(std::span<const std::uint8_t, kDrawRecordLength> bytes);

}  // namespace vantobel::records
