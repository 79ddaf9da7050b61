#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "commands/command_line.h"

namespace vantobel::testing {

// What a command run as from a shell left: its status and both outputs.
struct CommandRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs a command line with string streams and an empty environment.
inline CommandRun runCommand(const std::vector<std::string>& arguments) {
  std::istringstream in;
  std::ostringstream out;
  std::ostringstream err;
  commands::CommandIo io{in, out, err, [](const char*) -> const char* { return nullptr; }};
  const commands::CommandLineOutcome outcome = commands::runCommandLine(arguments, io);
  return {outcome.exitStatus, out.str(), err.str()};
}

}  // namespace vantobel::testing
