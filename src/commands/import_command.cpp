#include <CLI/CLI.hpp>

#include "commands/command.h"

namespace vantobel::commands {

void addImportCommand(CLI::App&, CommandContext&) {}

}  // namespace vantobel::commands
