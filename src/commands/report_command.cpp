#include <CLI/CLI.hpp>

#include "commands/command.h"

namespace vantobel::commands {

void addReportCommand(CLI::App&, CommandContext&) {}

}  // namespace vantobel::commands
