#include "console/screen.h"

#include <algorithm>

namespace vantobel::console {

void Screen::clear() {
  grid_.cells.fill(0);
  grid_.cursorRow = 1;
  grid_.cursorColumn = 1;
}

void Screen::setCursor(int row, int column) {
  grid_.cursorRow = std::clamp(row, 1, kRows);
  grid_.cursorColumn = std::clamp(column, 1, kColumns + 1);
}

void Screen::scrollUp() {
  auto& cells = grid_.cells;
  std::copy(cells.begin() + kColumns, cells.begin() + kLastScrollRow * kColumns, cells.begin());
  std::fill(cells.begin() + (kLastScrollRow - 1) * kColumns, cells.begin() + kLastScrollRow * kColumns,
            std::uint8_t{0});
  ++scrolls_;
}

std::string Screen::text(int row, int firstColumn, int lastColumn) const {
  std::string out;
  for (int column = firstColumn; column <= lastColumn; ++column) {
    const std::uint8_t code = cell(row, column);
    out += code == 0 ? ' ' : static_cast<char>(code);
  }
  return out;
}

std::string Screen::rowText(int row) const { return text(row, 1, kColumns); }

}  // namespace vantobel::console
