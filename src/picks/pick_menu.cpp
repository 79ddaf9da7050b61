#include "picks/pick_menu.h"

#include <array>

#include "console/screen_text.h"
#include "picks/duplicates.h"
#include "picks/pick_change.h"
#include "picks/pick_entry.h"
#include "picks/pick_file.h"
#include "picks/pick_listing.h"
#include "picks/quick_picks.h"
#include "picks/wheeling.h"

namespace vantobel::picks {

namespace {

constexpr std::array<console::ScreenText, 12> kPickMenu{{
    {1, 36, " Pick Menu "},
    {3, 24, "(A)dd a Pick"},
    {5, 24, "(C)hange a Pick"},
    {7, 24, "(D)elete a Pick"},
    {9, 24, "(E)liminate duplicate picks"},
    {11, 24, "(P)rint Picks"},
    {13, 24, "(Q)uick Pick"},
    {15, 24, "(V)iew Picks"},
    {17, 24, "(W)heel Picks"},
    {19, 24, "(G)o to Main Menu"},
    {21, 24, "Press one of the following letters:"},
    {22, 27, "A, C, D, E, P, Q, V, W, or G"},
}};

struct PickOperation {
  char key;
  void (*run)(app::Session&);
};

constexpr std::array<PickOperation, 8> kPickOperations{{
    {'A', enterPicks},
    {'C', changePick},
    {'D', deletePicks},
    {'E', eliminateDuplicatePicks},
    {'P', printPicks},
    {'Q', quickPicks},
    {'V', viewPicks},
    {'W', wheelPicks},
}};

}  // namespace

void pickMenu(app::Session& session) {
  for (;;) {
    showPickCount(session);
    session.console.FramedScreen(23, 43, console::BorderStyle::SingleLine);
    console::writeScreenTexts(session.console, kPickMenu);
    const char key = session.console.readMenuKey("ACDEPQVWG");
    if (key == 'G') return;
    for (const PickOperation& operation : kPickOperations) {
      if (operation.key == key) operation.run(session);
    }
    session.endOperation();
  }
}

}  // namespace vantobel::picks
