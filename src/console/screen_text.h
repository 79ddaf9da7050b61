#pragma once

#include <span>
#include <string_view>

#include "console/console.h"

namespace vantobel::console {

// One text of a screen: written at its place, then the line is ended.
struct ScreenText {
  int row;
  int column;
  std::string_view text;
};

inline void writeScreenTexts(Console& console, std::span<const ScreenText> texts) {
  for (const ScreenText& item : texts) console.writeLine(item.row, item.column, item.text);
}

}  // namespace vantobel::console
