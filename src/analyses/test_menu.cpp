#include "analyses/test_menu.h"

#include <array>

#include "analyses/draw_hits.h"
#include "analyses/frequency.h"
#include "analyses/maximum_hits.h"
#include "analyses/trace.h"
#include "analyses/wheel_limit.h"
#include "console/screen_text.h"
#include "draws/draw_file.h"
#include "picks/pick_file.h"

namespace vantobel::analyses {

namespace {

constexpr std::array<console::ScreenText, 8> kTestMenu{{
    {4, 35, " Test  Menu "},
    {6, 28, "(D)raw Hits"},
    {8, 28, "(F)requency"},
    {10, 28, "(M)aximum Hits"},
    {12, 28, "(T)race a Pick"},
    {14, 28, "(W)heel Limit"},
    {16, 28, "(G)o to Main Menu"},
    {19, 25, "Press either D, F, M, T, W, or G"},
}};

}  // namespace

void testMenu(app::Session& session) {
  for (;;) {
    draws::showDrawCount(session);
    picks::showPickCount(session);
    session.console.FramedScreen(18, 36, console::BorderStyle::SingleLine);
    console::writeScreenTexts(session.console, kTestMenu);
    switch (session.console.readMenuKey("DFMTWG")) {
      case 'D':
        checkDrawHits(session);
        break;
      case 'F':
        printFrequency(session);
        break;
      case 'M':
        printMaximumHits(session);
        break;
      case 'T':
        tracePick(session);
        break;
      case 'W':
        wheelLimit(session);
        break;
      default:
        return;
    }
    session.endOperation();
  }
}

}  // namespace vantobel::analyses
