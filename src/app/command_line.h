#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vantobel::app {

// What the command line asks for.
struct CommandLine {
  enum class Action { Run, Help, Version, Usage };

  Action action = Action::Run;
  std::optional<std::string> dataDirectory;  // --data-dir
  std::string printer;                       // --printer; empty for LPT1.TXT in the data folder
  std::string error;                         // what was wrong, for Action::Usage
};

// Reads the arguments after the program name. Options take their value as
// the next argument or after "=".
CommandLine parseCommandLine(const std::vector<std::string_view>& arguments);

// The short usage text (for errors) and the help text.
std::string usageText();
std::string helpText();
std::string versionText();

// The data folder: the --data-dir option, else $XDG_DATA_HOME/vantobel, else
// ~/.local/share/vantobel. Nothing when none of them can be found.
std::optional<std::string> dataDirectoryFor(const CommandLine& commandLine,
                                            const std::function<const char*(const char*)>& environment);

}  // namespace vantobel::app
