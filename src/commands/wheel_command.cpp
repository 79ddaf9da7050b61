#include <CLI/CLI.hpp>

#include "commands/command.h"

namespace vantobel::commands {

void addWheelCommand(CLI::App&, CommandContext&) {}

}  // namespace vantobel::commands
