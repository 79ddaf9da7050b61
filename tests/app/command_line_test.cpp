#include "app/command_line.h"

#include <gtest/gtest.h>

#include <map>

namespace vantobel::app {
namespace {

using Action = CommandLine::Action;

TEST(CommandLine, ReadsTheOptionsAndRefusesEverythingElse) {
  const struct {
    std::vector<std::string_view> arguments;
    Action action;
    std::optional<std::string> dataDirectory;
    std::string printer;
    std::string error;
  } cases[] = {
      {{}, Action::Run, std::nullopt, "", ""},
      {{"--data-dir", "/srv/lotto"}, Action::Run, "/srv/lotto", "", ""},
      {{"--data-dir=/srv/lotto"}, Action::Run, "/srv/lotto", "", ""},
      {{"--printer", "lp:office", "--data-dir", "d"}, Action::Run, "d", "lp:office", ""},
      {{"--printer=/dev/usb/lp0"}, Action::Run, std::nullopt, "/dev/usb/lp0", ""},
      {{"--help"}, Action::Help, std::nullopt, "", ""},
      {{"--version"}, Action::Version, std::nullopt, "", ""},
      {{"--bogus"}, Action::Usage, std::nullopt, "", "unknown option '--bogus'"},
      {{"--data-dirs", "x"}, Action::Usage, std::nullopt, "", "unknown option '--data-dirs'"},
      {{"-h"}, Action::Usage, std::nullopt, "", "unknown option '-h'"},
      {{"--data-dir"}, Action::Usage, std::nullopt, "", "option --data-dir needs a value"},
      {{"--printer="}, Action::Usage, std::nullopt, "", "option --printer needs a value"},
      {{"--data-dir", ""}, Action::Usage, std::nullopt, "", "option --data-dir needs a value"},
      {{"HISTORY.DAT"}, Action::Usage, std::nullopt, "", "unexpected argument 'HISTORY.DAT'"},
  };
  for (const auto& c : cases) {
    const CommandLine line = parseCommandLine(c.arguments);
    const std::string name = c.arguments.empty() ? "(none)" : std::string(c.arguments.front());
    EXPECT_EQ(line.action, c.action) << name;
    EXPECT_EQ(line.error, c.error) << name;
    if (c.action == Action::Run) {
      EXPECT_EQ(line.dataDirectory, c.dataDirectory) << name;
      EXPECT_EQ(line.printer, c.printer) << name;
    }
  }
}

TEST(CommandLine, DataFolderComesFromTheOptionThenXdgDataHomeThenHome) {
  using Environment = std::map<std::string, std::string>;
  const struct {
    std::optional<std::string> option;
    Environment environment;
    std::optional<std::string> folder;
  } cases[] = {
      {"here", {{"XDG_DATA_HOME", "/x"}, {"HOME", "/home/ann"}}, "here"},
      {std::nullopt, {{"XDG_DATA_HOME", "/x/data"}, {"HOME", "/home/ann"}}, "/x/data/vantobel"},
      {std::nullopt, {{"XDG_DATA_HOME", "relative"}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/vantobel"},
      {std::nullopt, {{"XDG_DATA_HOME", ""}, {"HOME", "/home/ann"}}, "/home/ann/.local/share/vantobel"},
      {std::nullopt, {{"HOME", "/home/ann"}}, "/home/ann/.local/share/vantobel"},
      {std::nullopt, {}, std::nullopt},
  };
  for (const auto& c : cases) {
    CommandLine line;
    line.dataDirectory = c.option;
    const auto lookUp = [&](const char* name) -> const char* {
      const auto found = c.environment.find(name);
      return found == c.environment.end() ? nullptr : found->second.c_str();
    };
    EXPECT_EQ(dataDirectoryFor(line, lookUp), c.folder) << c.folder.value_or("(none)");
  }
}

TEST(CommandLine, VersionAndUsageTexts) {
  EXPECT_EQ(versionText(), "vantobel " VANTOBEL_VERSION "\n");
  EXPECT_TRUE(usageText().starts_with("Usage: vantobel [--data-dir DIR] [--printer TARGET]\n"));
  EXPECT_TRUE(helpText().starts_with(usageText()));
}

}  // namespace
}  // namespace vantobel::app
