#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace vantobel::console {

// One line of a menu screen: its place and text, and the key that chooses it
// with what that key runs. A title, or the line that names the keys, has no
// key; a key with no action leaves the menu.
template <typename Action>
struct MenuLine {
  int row;
  int column;
  std::string_view text;
  char key = 0;
  Action action = nullptr;
};

// Writes every line of a menu in turn, then reads keys until one of the
// lines' keys comes, and gives that line.
template <typename Lines>
const auto& chooseMenuLine(Console& console, const Lines& lines) {
  std::string keys;
  for (const auto& line : lines) {
    console.writeLine(line.row, line.column, line.text);
    if (line.key != 0) keys += line.key;
  }
  const char key = console.readMenuKey(keys);
  for (const auto& line : lines) {
    if (line.key == key) return line;
  }
  return *lines.begin();
}

}  // namespace vantobel::console
