#include "derived/create_menus.h"

#include <array>
#include <string_view>

#include "console/screen_text.h"
#include "derived/ball_set_machine_files.h"
#include "derived/part_draw_winner_files.h"

namespace vantobel::derived {

namespace {

constexpr std::array<console::ScreenText, 7> kCreateDataBaseMenu{{
    {6, 27, "(B)all Set"},
    {8, 27, "(C)ombine Ball Set & Machine"},
    {10, 27, "(M)achine"},
    {12, 27, "(P)art Draw"},
    {14, 27, "(W)inners"},
    {16, 27, "(G)o to Draw Menu"},
    {19, 25, "Press either B, C, M, P, W, or G"},
}};

using Builder = void (*)(app::Session&);

// A sub-menu that offers a whole build (A) and a build since a date (B).
struct WholeOrSinceDateMenu {
  std::string_view wholeLine;
  std::string_view sinceDateLine;
  Builder whole;
  Builder sinceDate;
};

constexpr WholeOrSinceDateMenu kBallSetMenu{"(A)ll Ball Sets", "(B)all Set since date", buildAllBallSets,
                                            buildBallSetSinceDate};
constexpr WholeOrSinceDateMenu kCombinationMenu{"(A)ll combinations", "(B)y date on combinations", buildAllCombinations,
                                                buildCombinationSinceDate};
constexpr WholeOrSinceDateMenu kMachineMenu{"(A)ll Machines", "(B)y date on Machines", buildAllMachines,
                                            buildMachineSinceDate};
constexpr WholeOrSinceDateMenu kWinnersMenu{"(A)ll Winners", "(B)y date on Winners", buildAllWinners,
                                            buildWinnersSinceDate};

void runWholeOrSinceDateMenu(app::Session& session, const WholeOrSinceDateMenu& menu) {
  session.console.FramedScreen(12, 30, console::BorderStyle::SingleLine);
  const std::array<console::ScreenText, 4> texts{{
      {9, 30, menu.wholeLine},
      {11, 30, menu.sinceDateLine},
      {13, 30, "(G)o to Draw Menu"},
      {16, 30, "Press either A, B, or G"},
  }};
  console::writeScreenTexts(session.console, texts);
  switch (session.console.readMenuKey("ABG")) {
    case 'A':
      menu.whole(session);
      break;
    case 'B':
      menu.sinceDate(session);
      break;
    default:
      break;
  }
}

constexpr std::array<console::ScreenText, 3> kPartDrawMenu{{
    {10, 31, "(B)y date on AllDraw"},
    {12, 31, "(G)o to Draw Menu"},
    {15, 31, "Press either B or G"},
}};

}  // namespace

void createDataBaseMenu(app::Session& session) {
  session.console.FramedScreen(18, 36, console::BorderStyle::SingleLine);
  console::writeScreenTexts(session.console, kCreateDataBaseMenu);
  switch (session.console.readMenuKey("BCMPWG")) {
    case 'B':
      ballSetMenu(session);
      break;
    case 'C':
      combinationMenu(session);
      break;
    case 'M':
      machineMenu(session);
      break;
    case 'P':
      partDrawMenu(session);
      break;
    case 'W':
      winnersMenu(session);
      break;
    default:
      break;
  }
}

void ballSetMenu(app::Session& session) { runWholeOrSinceDateMenu(session, kBallSetMenu); }

void combinationMenu(app::Session& session) { runWholeOrSinceDateMenu(session, kCombinationMenu); }

void machineMenu(app::Session& session) { runWholeOrSinceDateMenu(session, kMachineMenu); }

void winnersMenu(app::Session& session) { runWholeOrSinceDateMenu(session, kWinnersMenu); }

void partDrawMenu(app::Session& session) {
  session.console.FramedScreen(10, 28, console::BorderStyle::SingleLine);
  console::writeScreenTexts(session.console, kPartDrawMenu);
  if (session.console.readMenuKey("BG") == 'B') buildPartDraws(session);
}

}  // namespace vantobel::derived
