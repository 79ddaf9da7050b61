#pragma once

#include "console/console.h"

namespace vantobel::console {

// The screen before a listing: turn the printer on, advance the paper, then
// any key starts the printing.
void waitForPrinterReady(Console& console);

}  // namespace vantobel::console
