#include "draws/draw_line.h"

#include "console/numbers.h"
#include "draws/draw_file.h"

namespace vantobel::draws {

using console::formatPicture;

std::string formatDrawLine(const records::DrawRecord& draw) {
  std::string line = formatPicture("#####", draw.lineNumber);
  line += "   " + formatPicture("####", draw.drawNumber);
  line += "    " + formatPicture("#", draw.machine);
  line += draw.ballSet;
  line += "    " + formatPicture("##", draw.month);
  line += "/" + formatPicture("##", draw.day);
  line += "/" + formatPicture("##", draw.year);
  line += "   ";
  line += draw.drawType;
  for (const std::int16_t ball : draw.balls) line += "    " + formatPicture("##", ball);
  line += "       " + formatPicture("##", draw.bonus);
  return line;
}

void showDrawLine(app::Session& session, std::int64_t recordNumber, int row) {
  console::Console& console = session.console;
  console.clearScreen();
  const records::DrawRecord draw = readDraw(session, 1, recordNumber);
  console.writeLine(row, 1, kDrawColumnHeader);
  console.writeLine(row + 2, 1, formatDrawLine(draw));
}

}  // namespace vantobel::draws
