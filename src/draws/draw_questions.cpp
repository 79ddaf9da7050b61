#include "draws/draw_questions.h"

namespace vantobel::draws {

char askAt(console::Console& console, int row, int column, std::string_view question, std::string_view allowed,
           bool endLine) {
  for (;;) {
    console.moveCursor(row, column);
    console.writeText(question);
    if (endLine) console.endLine();
    const char key = console.readCapitalKey();
    if (key != '\0' && allowed.find(key) != std::string_view::npos) return key;
  }
}

}  // namespace vantobel::draws
