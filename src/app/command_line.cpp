#include "app/command_line.h"

#include <array>

namespace vantobel::app {

namespace {

struct ValueOption {
  std::string_view name;
  void (*store)(CommandLine&, std::string_view);
};

constexpr std::array<ValueOption, 2> kValueOptions{{
    {"--data-dir", [](CommandLine& line, std::string_view value) { line.dataDirectory = std::string(value); }},
    {"--printer", [](CommandLine& line, std::string_view value) { line.printer = std::string(value); }},
}};

CommandLine usageError(std::string error) {
  CommandLine line;
  line.action = CommandLine::Action::Usage;
  line.error = std::move(error);
  return line;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string_view>& arguments) {
  CommandLine line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help") {
      line.action = CommandLine::Action::Help;
      return line;
    }
    if (argument == "--version") {
      line.action = CommandLine::Action::Version;
      return line;
    }
    const ValueOption* option = nullptr;
    std::optional<std::string_view> value;
    for (const ValueOption& candidate : kValueOptions) {
      if (argument == candidate.name) {
        option = &candidate;
        if (i + 1 < arguments.size()) value = arguments[++i];
      } else if (argument.size() > candidate.name.size() && argument.starts_with(candidate.name) &&
                 argument[candidate.name.size()] == '=') {
        option = &candidate;
        value = argument.substr(candidate.name.size() + 1);
      }
    }
    if (option == nullptr) {
      if (argument.starts_with("-")) return usageError("unknown option '" + std::string(argument) + "'");
      return usageError("unexpected argument '" + std::string(argument) + "'");
    }
    if (!value || value->empty()) return usageError("option " + std::string(option->name) + " needs a value");
    option->store(line, *value);
  }
  return line;
}

std::string usageText() {
  return "Usage: vantobel [--data-dir DIR] [--printer TARGET]\n"
         "       vantobel --help | --version\n";
}

std::string helpText() {
  return usageText() +
         "\n"
         "A record keeper and analyser for a 6/49 lottery with a bonus ball.\n"
         "\n"
         "  --data-dir DIR     the folder that holds the drive folders A to F\n"
         "                     (default $XDG_DATA_HOME/vantobel or ~/.local/share/vantobel)\n"
         "  --printer TARGET   where printed reports go: a file (appended; default\n"
         "                     LPT1.TXT in the data folder), a printer device such as\n"
         "                     /dev/usb/lp0, or lp / lp:QUEUE to print through CUPS\n"
         "  --help             show this text\n"
         "  --version          show the version\n"
         "\n"
         "Ctrl-C ends the program at once; every file is closed first.\n";
}

std::string versionText() { return std::string("vantobel ") + VANTOBEL_VERSION + "\n"; }

std::optional<std::string> dataDirectoryFor(const CommandLine& commandLine,
                                            const std::function<const char*(const char*)>& environment) {
  if (commandLine.dataDirectory) return commandLine.dataDirectory;
  // A relative $XDG_DATA_HOME is to be ignored.
  if (const char* dataHome = environment("XDG_DATA_HOME"); dataHome != nullptr && dataHome[0] == '/') {
    return std::string(dataHome) + "/vantobel";
  }
  if (const char* home = environment("HOME"); home != nullptr && home[0] != '\0') {
    return std::string(home) + "/.local/share/vantobel";
  }
  return std::nullopt;
}

}  // namespace vantobel::app
