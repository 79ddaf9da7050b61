#include "transfers/copy_menus.h"

#include <array>
#include <span>
#include <string_view>

#include "app/catalogue.h"
#include "console/screen_text.h"
#include "transfers/whole_file_copy.h"

namespace vantobel::transfers {

namespace {

// One line of a copy page: its key, its menu line and the derived file it
// copies (none for the keys that lead to the second page or back).
struct CopyRow {
  char key;
  std::string_view menuLine;
  std::string_view derivedFile;
};

constexpr std::array<CopyRow, 10> kFirstPage{{
    {'A', "(A) All Draws", app::kAllDrawsFile},
    {'B', "(B) Partial Draws", app::kPartDrawFile},
    {'C', "(C) All Winning Draws", app::kWinnersFile},
    {'D', "(D) Ball Set A", "BALLSETA.DAT"},
    {'E', "(E) Ball Set B", "BALLSETB.DAT"},
    {'F', "(F) Ball Set C", "BALLSETC.DAT"},
    {'G', "(G) Ball Set D", "BALLSETD.DAT"},
    {'H', "(H) Machine 1", "M1.DAT"},
    {'I', "(I) Machine 2", "M2.DAT"},
    {'J', "(J) Other Choices", ""},
}};

constexpr std::array<CopyRow, 9> kSecondPage{{
    {'K', "(K) Machine 1-BallSet A", "BAM1.DAT"},
    {'L', "(L) Machine 2-BallSet A", "BAM2.DAT"},
    {'M', "(M) Machine 1-BallSet B", "BBM1.DAT"},
    {'N', "(N) Machine 2-BallSet B", "BBM2.DAT"},
    {'O', "(O) Machine 1-BallSet C", "BCM1.DAT"},
    {'P', "(P) Machine 2-BallSet C", "BCM2.DAT"},
    {'Q', "(Q) Machine 1-BallSet D", "BDM1.DAT"},
    {'R', "(R) Machine 2-BallSet D", "BDM2.DAT"},
    {'S', "(S) Go To Draw Menu ", ""},
}};

constexpr int kTitleRow = 1;
constexpr int kTitleColumn = 30;
constexpr int kFirstMenuRow = 3;
constexpr int kMenuRowStep = 2;
constexpr int kMenuColumn = 28;
constexpr int kPressRow = 22;

// How the pages of one direction differ.
struct Direction {
  bool toHistory;
  std::string_view title;
  int firstPageWidth;
  int secondPageWidth;
  int firstPressColumn;
  int secondPressColumn;
};

constexpr Direction kToHistory{true, " Transfer to History ", 30, 30, 31, 31};
constexpr Direction kFromHistory{false, " Transfer from History ", 31, 33, 31, 32};

// Draws a page and returns the row of the key pressed.
const CopyRow& askCopyRow(app::Session& session, std::span<const CopyRow> page, int width, int pressColumn,
                          std::string_view title, std::string_view pressText) {
  console::Console& console = session.console;
  console.FramedScreen(23, width, console::BorderStyle::SingleLine);
  console.writeLine(kTitleRow, kTitleColumn, title);
  std::string keys;
  int row = kFirstMenuRow;
  for (const CopyRow& line : page) {
    console.writeLine(row, kMenuColumn, line.menuLine);
    row += kMenuRowStep;
    keys += line.key;
  }
  console.writeLine(kPressRow, pressColumn, pressText);
  const char key = console.readMenuKey(keys);
  for (const CopyRow& line : page) {
    if (line.key == key) return line;
  }
  return page.back();
}

void copyInDirection(app::Session& session, const Direction& direction, std::string_view derivedFile) {
  if (direction.toHistory) {
    copyWholeFile(session, derivedFile, app::kHistoryFile);
  } else if (derivedFile == app::kAllDrawsFile) {
    confirmAllDrawsCopy(session);
  } else {
    copyWholeFile(session, app::kHistoryFile, derivedFile);
  }
}

void firstPage(app::Session& session, const Direction& direction) {
  const CopyRow& chosen = askCopyRow(session, kFirstPage, direction.firstPageWidth, direction.firstPressColumn,
                                     direction.title, "Press a letter A-J");
  if (!chosen.derivedFile.empty()) {
    copyInDirection(session, direction, chosen.derivedFile);
  } else if (direction.toHistory) {
    toHistoryOtherMenu(session);
  } else {
    fromHistoryOtherMenu(session);
  }
}

void secondPage(app::Session& session, const Direction& direction) {
  const CopyRow& chosen = askCopyRow(session, kSecondPage, direction.secondPageWidth, direction.secondPressColumn,
                                     direction.title, "Press a letter K-S");
  if (!chosen.derivedFile.empty()) copyInDirection(session, direction, chosen.derivedFile);
}

// The warning flashes three times; the word stays thirty times as long as
// the gap between two flashes.
constexpr int kWarningFlashes = 3;
constexpr double kWarningShown = 0.9;
constexpr double kWarningGap = 0.03;

constexpr std::array<console::ScreenText, 4> kWarningQuestion{{
    {8, 15, "Carrying out this command may result in the loss of"},
    {10, 25, "all of your record of past draws."},
    {13, 29, "Do you wish to proceed?"},
    {15, 35, "Press Y or N"},
}};

}  // namespace

void toHistoryMenu(app::Session& session) { firstPage(session, kToHistory); }

void toHistoryOtherMenu(app::Session& session) { secondPage(session, kToHistory); }

void fromHistoryMenu(app::Session& session) { firstPage(session, kFromHistory); }

void fromHistoryOtherMenu(app::Session& session) { secondPage(session, kFromHistory); }

void confirmAllDrawsCopy(app::Session& session) {
  console::Console& console = session.console;
  for (int flash = 0; flash < kWarningFlashes; ++flash) {
    console.beep();
    console.clearScreen();
    console.writeLine(12, 33, "W A R N I N G");
    console.pauseBriefly(kWarningShown);
    console.clearScreen();
    console.pauseBriefly(kWarningGap);
  }
  console.clearScreen();
  console::writeScreenTexts(console, kWarningQuestion);
  if (console.readMenuKey("YN") == 'Y') copyWholeFile(session, app::kHistoryFile, app::kAllDrawsFile);
}

}  // namespace vantobel::transfers
