#include "console/printer_ready.h"

#include <array>

#include "console/screen_text.h"

namespace vantobel::console {

namespace {

constexpr std::array<ScreenText, 3> kTurnPrinterOn{{
    {10, 32, "Turn Printer On and"},
    {12, 26, "Advance Paper to Start of Sheet"},
    {14, 26, "Press any key to procede"},
}};

}  // namespace

void waitForPrinterReady(Console& console) {
  writeScreenTexts(console, kTurnPrinterOn);
  console.readKeys(1);
}

}  // namespace vantobel::console
