#pragma once

#include <cstdint>

namespace vantobel::records {

// Narrows a wider result to a signed 16-bit value the way the 16-bit counts
// and totals of the program wrap.
constexpr std::int16_t wrap16(std::int64_t value) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(value) & 0xFFFFU));
}

}  // namespace vantobel::records
