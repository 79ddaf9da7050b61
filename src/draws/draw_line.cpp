#include "draws/draw_line.h"

#include "console/numbers.h"
#include "draws/draw_file.h"

namespace vantobel::draws {

using console::formatPicture;

std::string formatDrawLine(const records::DrawRecord& draw) {
  std::string line;
  line.reserve(96);
  line.append(formatPicture("#####", draw.lineNumber)).append("   ");
  line.append(formatPicture("####", draw.drawNumber)).append("    ");
  line.append(formatPicture("#", draw.machine)).append(1, draw.ballSet).append("    ");
  line.append(formatPicture("##", draw.month)).append("/");
  line.append(formatPicture("##", draw.day)).append("/");
  line.append(console::formatYear(draw.year)).append("   ").append(1, draw.drawType);
  for (const std::int16_t ball : draw.balls) line.append("    ").append(formatPicture("##", ball));
  line.append("       ").append(formatPicture("##", draw.bonus));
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
