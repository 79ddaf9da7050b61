#pragma once

#include <cstdint>

namespace vantobel::console {

enum class BorderStyle { DoubleLine, SingleLine, HalfBlock };

// The CP437 codes of a box's edges.
struct BorderCodes {
  std::uint8_t topLeft, topEdge, topRight, leftSide, rightSide, bottomLeft, bottomEdge, bottomRight;
};

constexpr BorderCodes borderCodes(BorderStyle style) {
  switch (style) {
    case BorderStyle::DoubleLine:
      return {201, 205, 187, 186, 186, 200, 205, 188};
    case BorderStyle::SingleLine:
      return {218, 196, 191, 179, 179, 192, 196, 217};
    case BorderStyle::HalfBlock:
      break;
  }
  return {220, 220, 220, 221, 222, 223, 223, 223};
}

}  // namespace vantobel::console
