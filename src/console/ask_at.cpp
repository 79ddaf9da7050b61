#include "console/ask_at.h"

namespace vantobel::console {

char askAt(Console& console, int row, int column, std::string_view question, std::string_view allowed, bool endLine) {
  for (;;) {
    console.moveCursor(row, column);
    console.writeText(question);
    if (endLine) console.endLine();
    const char key = console.readCapitalKey();
    if (key != '\0' && allowed.find(key) != std::string_view::npos) return key;
  }
}

}  // namespace vantobel::console
