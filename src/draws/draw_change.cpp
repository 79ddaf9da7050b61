#include "draws/draw_change.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "app/catalogue.h"
#include "console/numbers.h"
#include "console/screen_text.h"
#include "draws/draw_fields.h"
#include "draws/draw_file.h"
#include "draws/draw_line.h"

namespace vantobel::draws {

namespace {

constexpr console::RecordPrompt kChangePrompt{13, 9,  "What is the record number of the record you wish to change ",
                                              9,  66, "Record numbers are between 1 and "};

enum class Field { LineNumber, DrawNumber, Machine, BallSet, Month, Day, Year, DrawType, Ball };

// One entry of the field menu: its key, the prompt on row 17 and the column
// of the field on the draw line of row 3.
struct FieldCorrection {
  char key;
  Field field;
  int ball;  // 1 to 6 for the balls, 7 for the bonus ball
  int promptColumn;
  std::string_view prompt;
  int valueColumn;
};

constexpr std::array<FieldCorrection, 15> kFieldCorrections{{
    {'L', Field::LineNumber, 0, 23, "Enter the correct Line Number ", 1},
    {'D', Field::DrawNumber, 0, 25, "Enter the correct Draw Number ", 9},
    {'M', Field::Machine, 0, 26, "Enter the correct Machine", 17},
    {'B', Field::BallSet, 0, 28, "Enter the correct Ball Set", 18},
    {'O', Field::Month, 0, 26, "Enter the correct Month (XX)", 23},
    {'A', Field::Day, 0, 27, "Enter the correct Day (XX)", 26},
    {'Y', Field::Year, 0, 28, "Enter the correct Year  ", 29},
    {'W', Field::DrawType, 0, 26, "Enter the correct Draw Type  ", 34},
    {'F', Field::Ball, 1, 26, "Enter the correct First Ball", 39},
    {'S', Field::Ball, 2, 25, "Enter the correct Second Ball ", 45},
    {'T', Field::Ball, 3, 25, "Enter the correct Third Ball  ", 51},
    {'U', Field::Ball, 4, 25, "Enter the correct Fourth Ball ", 57},
    {'I', Field::Ball, 5, 26, "Enter the correct Fifth Ball", 63},
    {'X', Field::Ball, 6, 25, "Enter the correct Sixth Ball  ", 69},
    {'N', Field::Ball, 7, 26, "Enter the correct Bonus Ball", 77},
}};

constexpr std::array<console::ScreenText, 3> kFieldMenuRows{{
    {7, 1, "(L)ine number   (D)raw number   (M)achine       (B)all set      m(O)nth"},
    {9, 1, "d(A)y           (Y)ear          dra(W) type     (F)irst ball      (S)econd ball"},
    {11, 1, "(T)hird ball    fo(U)rth ball   f(I)fth ball    si(X)th ball    bo(N)us ball"},
}};

void showFieldMenu(console::Console& console) {
  for (const int row : {5, 7, 9, 11, 13, 15, 17}) console.blankCells(row, 1, 80);
  console.blankCells(20, 1, 80);
  console.blankCells(5, 22, 40);
  console.writeLine(5, 32, "Which is incorrect");
  // The three rows of items follow one another two lines apart.
  console.moveCursor(kFieldMenuRows[0].row, kFieldMenuRows[0].column);
  for (std::size_t i = 0; i < kFieldMenuRows.size(); ++i) {
    if (i > 0) console.endLine();
    console.writeText(kFieldMenuRows[i].text);
    console.endLine();
  }
  console.writeLine(13, 24, "Press one of the following letters");
  console.writeLine(15, 18, "A, B, D, F, I, L, M, N, O, S, T, U, W, X, or Y");
}

// Reads the new value of one field at row 17, shows it on the draw line and
// puts it in the working copy.
void correctField(app::Session& session, const FieldCorrection& entry, records::DrawRecord& draw) {
  console::Console& console = session.console;
  console.moveCursor(17, entry.promptColumn);
  const bool typed = entry.field == Field::LineNumber || entry.field == Field::DrawNumber;
  std::int16_t typedValue = 0;
  if (typed)
    typedValue = console.promptNumber(entry.prompt, true);
  else
    console.writeText(entry.prompt);

  std::string shown;
  switch (entry.field) {
    case Field::LineNumber:
      draw.lineNumber = typedValue;
      shown = console::formatPicture("#####", draw.lineNumber);
      break;
    case Field::DrawNumber:
      draw.drawNumber = typedValue;
      shown = console::formatPicture("####", draw.drawNumber);
      break;
    case Field::Machine:
      draw.machine = readMachine(session);
      shown = console::formatPicture("#", draw.machine);
      break;
    case Field::BallSet:
      draw.ballSet = readBallSet(session);
      shown = std::string(1, draw.ballSet);
      break;
    case Field::Month:
      draw.month = readMonth(session);
      shown = console::formatPicture("##", draw.month);
      break;
    case Field::Day:
      draw.day = readDay(session);
      shown = console::formatPicture("##", draw.day);
      break;
    case Field::Year:
      draw.year = readYear(session);
      shown = console::formatPicture("##", draw.year);
      break;
    case Field::DrawType:
      draw.drawType = readDrawType(session);
      shown = std::string(1, draw.drawType);
      break;
    case Field::Ball: {
      const std::int16_t ball = readBall(session, entry.ball);
      if (entry.ball <= 6)
        draw.balls[static_cast<std::size_t>(entry.ball - 1)] = ball;
      else
        draw.bonus = ball;
      shown = console::listNumber(ball);
      break;
    }
  }
  console.moveCursor(3, entry.valueColumn);
  console.writeText(shown);
  console.endLine();
}

const FieldCorrection& correctionFor(char key) {
  for (const FieldCorrection& entry : kFieldCorrections)
    if (entry.key == key) return entry;
  return kFieldCorrections.front();
}

}  // namespace

void changeDraw(app::Session& session) {
  console::Console& console = session.console;
  console.FramedScreen(7, 73, console::BorderStyle::SingleLine);
  const std::optional<std::int16_t> record = console.askRecordNumber(kChangePrompt, session.drawCount);
  if (!record) return;
  session.chosenRecord = *record;

  session.files.closeAll();
  records::RecordFile& history =
      session.files.open(1, session.drawFilePath(app::kHistoryFile), records::kDrawRecordLength);
  records::DrawRecord draw = readDraw(session, 1, session.chosenRecord);
  for (std::size_t i = 0; i < draw.balls.size(); ++i) session.enteredBalls[i] = draw.balls[i];
  session.enteredBalls[6] = draw.bonus;
  showDrawLine(session, session.chosenRecord, 1);

  console.moveCursor(5, 22);
  console.writeText("Are all of the above correct (Y or N)? ");
  char answer = console.readMenuKey("YN");
  console.writeText(std::string(1, answer));
  console.endLine();

  while (answer == 'N') {
    showFieldMenu(console);
    const char key = console.readMenuKey("ABDFILMNOSTUWXY");
    correctField(session, correctionFor(key), draw);
    history.write(session.chosenRecord, records::encodeDraw(draw));
    console.moveCursor(20, 22);
    console.writeText("Are all the above now correct (Y or N)");
    answer = console.readMenuKey("YN");
  }
}

}  // namespace vantobel::draws
