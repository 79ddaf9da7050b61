#include "draws/draw_entry.h"

#include <array>
#include <string_view>

#include "draws/draw_fields.h"
#include "draws/draw_file.h"

namespace vantobel::draws {

namespace {

// The places of the ball labels: the six balls, then the bonus ball. A ball
// that ends its row ends the line after its value.
struct BallPlace {
  int row;
  int column;
  std::string_view label;
  bool endsRow;
};

constexpr std::array<BallPlace, 7> kBallPlaces{{
    {8, 11, "First Ball:", false},
    {8, 34, "Second Ball:", false},
    {8, 57, "Third Ball:", true},
    {10, 11, "Fourth Ball:", false},
    {10, 34, "Fifth Ball:", false},
    {10, 57, "Sixth Ball:", true},
    {12, 34, "Bonus Ball:", true},
}};

void writeLabel(console::Console& console, int row, int column, std::string_view label) {
  console.moveCursor(row, column);
  console.writeText(label);
}

records::DrawRecord enterDraw(app::Session& session) {
  console::Console& console = session.console;
  records::DrawRecord draw;
  session.enteredBalls.fill(0);
  console.clearScreen();

  console.moveCursor(2, 6);
  draw.lineNumber = console.promptNumber("Line Number:", false);
  console.moveCursor(2, 29);
  draw.drawNumber = console.promptNumber("Draw Number:", false);
  writeLabel(console, 2, 51, "Machine:");
  draw.machine = readMachine(session);
  writeLabel(console, 2, 66, "Ball Set:");
  draw.ballSet = readBallSet(session);
  writeLabel(console, 4, 6, "Month:");
  draw.month = readMonth(session);
  writeLabel(console, 4, 29, "Day:");
  draw.day = readDay(session);
  writeLabel(console, 4, 51, "Year:");
  draw.year = readYear(session);
  writeLabel(console, 4, 66, "Draw Type:");
  draw.drawType = readDrawType(session);

  for (int n = 1; n <= 7; ++n) {
    const BallPlace& place = kBallPlaces[static_cast<std::size_t>(n - 1)];
    writeLabel(console, place.row, place.column, place.label);
    const std::int16_t ball = readBall(session, n);
    console.writeNumber(ball);
    if (place.endsRow) console.endLine();
    if (n <= 6)
      draw.balls[static_cast<std::size_t>(n - 1)] = ball;
    else
      draw.bonus = ball;
  }
  return draw;
}

}  // namespace

void addDraws(app::Session& session) {
  console::Console& console = session.console;
  char answer = 0;
  while (answer != 'N') {
    // The file's own count, for a file already past what drawCount holds.
    if (session.files.file(1).recordCount() >= kMaxDraws) {
      console.clearScreen();
      console.writeLine(12, 21, "The draw data base is full: 32,767 draws");
      console.pauseSeconds(2);
      return;
    }
    appendDraw(session, enterDraw(session));
    console.moveCursor(15, 34);
    console.writeText("---> Enter Another (Y/N)?");
    answer = console.readMenuKey("YN");
  }
}

}  // namespace vantobel::draws
