#include "draws/draw_menu.h"

#include <array>

#include "console/screen_text.h"
#include "draws/draw_change.h"
#include "draws/draw_delete.h"
#include "draws/draw_entry.h"
#include "draws/draw_file.h"
#include "draws/draw_print.h"
#include "draws/draw_sequence.h"
#include "transfers/transfer_menu.h"

namespace vantobel::draws {

namespace {

constexpr std::array<console::ScreenText, 11> kDrawMenu{{
    {1, 35, " DRAW MENU "},
    {3, 20, "(A)DD TO DRAW DATA BASE"},
    {5, 20, "(C)HANGE A DRAW"},
    {7, 20, "(D)ELETE A DRAW"},
    {9, 20, "(P)RINT DRAWS"},
    {11, 20, "(S)EQUENCE DRAWS"},
    {13, 20, "(T)RANSFER DATA BASE FOR DRAWS"},
    {15, 20, "(V)IEW A DRAW"},
    {17, 20, "(G)O TO MAIN MENU"},
    {20, 24, "Press one of the following letters:"},
    {21, 29, "A, C, D, P, S, T, V, or  G"},
}};

}  // namespace

void drawMenu(app::Session& session) {
  for (;;) {
    showDrawCount(session);
    session.console.FramedScreen(23, 47, console::BorderStyle::SingleLine);
    console::writeScreenTexts(session.console, kDrawMenu);
    switch (session.console.readMenuKey("ACDPSTVG")) {
      case 'A':
        addDraws(session);
        break;
      case 'C':
        changeDraw(session);
        break;
      case 'D':
        deleteDraw(session);
        break;
      case 'P':
        printDraws(session);
        break;
      case 'S':
        sequenceDraws(session);
        break;
      case 'T':
        transfers::transferMenu(session);
        break;
      case 'V':
        viewDraw(session);
        break;
      default:
        return;
    }
    session.endOperation();
  }
}

}  // namespace vantobel::draws
