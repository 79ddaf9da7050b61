#include <array>

#include "analyses/test_menu.h"
#include "app/program.h"
#include "console/screen_text.h"
#include "draws/draw_menu.h"
#include "picks/pick_menu.h"

namespace vantobel::app {

namespace {

constexpr std::array<console::ScreenText, 6> kMainMenu{{
    {6, 35, " MAIN  MENU "},
    {9, 28, "(W)ORK WITH DRAWS"},
    {11, 28, "(E)DIT PICKS"},
    {13, 28, "(R)UN TESTS"},
    {15, 28, "(Q)UIT"},
    {19, 27, "Press a letter W, E, R, or Q"},
}};

}  // namespace

void mainMenu(Session& session) {
  for (;;) {
    session.console.FramedScreen(15, 32, console::BorderStyle::DoubleLine);
    console::writeScreenTexts(session.console, kMainMenu);
    switch (session.console.readMenuKey("WERQ")) {
      case 'W':
        draws::drawMenu(session);
        break;
      case 'E':
        picks::pickMenu(session);
        break;
      case 'R':
        analyses::testMenu(session);
        break;
      default:
        session.files.closeAll();
        return;
    }
    session.endOperation();
  }
}

}  // namespace vantobel::app
