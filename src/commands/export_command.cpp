#include <CLI/CLI.hpp>

#include "commands/command.h"

namespace vantobel::commands {

void addExportCommand(CLI::App&, CommandContext&) {}

}  // namespace vantobel::commands
