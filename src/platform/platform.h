#pragma once

#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/printer_port.h"
#include "platform/random_source.h"
#include "platform/terminal.h"

namespace vantobel::platform {

// The devices the program runs on. The real program and the tests each bind
// their own.
struct Platform {
  Terminal& terminal;
  Clock& clock;
  RandomSource& random;
  FileSystem& files;
  PrinterPort& printer;
  DriveMap& drives;
};

}  // namespace vantobel::platform
