#include "transfers/transfer_menu.h"

#include <array>

#include "console/screen_text.h"
#include "derived/create_menus.h"
#include "transfers/copy_menus.h"

namespace vantobel::transfers {

namespace {

constexpr std::array<console::ScreenText, 5> kTransferMenu{{
    {8, 30, "(C)reate a data base"},
    {10, 30, "(D)ata base to HISTORY"},
    {12, 30, "(H)ISTORY to data base"},
    {14, 30, "(G)o to Draw Menu"},
    {17, 28, "Press either C, D, H, or G"},
}};

}  // namespace

void transferMenu(app::Session& session) {
  session.console.FramedScreen(14, 34, console::BorderStyle::SingleLine);
  console::writeScreenTexts(session.console, kTransferMenu);
  switch (session.console.readMenuKey("CDHG")) {
    case 'C':
      derived::createDataBaseMenu(session);
      break;
    case 'D':
      toHistoryMenu(session);
      break;
    case 'H':
      fromHistoryMenu(session);
      break;
    default:
      break;
  }
}

}  // namespace vantobel::transfers
