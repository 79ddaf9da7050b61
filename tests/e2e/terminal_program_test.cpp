#include <gtest/gtest.h>
#include <signal.h>
#include <termios.h>

#include <filesystem>
#include <fstream>

#include "e2e/program_runner.h"
#include "support/fake_platform.h"

namespace vantobel::testing {
namespace {

constexpr std::string_view kTitle = "V A N T O B E L";
constexpr std::string_view kDrawQuestion = "In which drive will you have your draw data disk";
constexpr std::string_view kPickQuestion = "In which drive will you have your pick data disk";
constexpr std::string_view kRestored = "\x1b[0m\x1b[?25h";
constexpr std::string_view kBelowScreen = "\x1b[25;1H\r\n";

class ProgramOnATerminal : public ::testing::Test {
 protected:
  std::filesystem::path data() const { return folder.path() / "data"; }
  std::vector<std::string> arguments() const { return {"--data-dir", data().string()}; }

  TempFolder folder;
};

bool isRaw(const termios& settings) { return (settings.c_lflag & (ICANON | ECHO | ISIG)) == 0; }

TEST(ProgramOptions, BadOptionsExit2WithUsageBeforeTheTerminalIsTouched) {
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--bogus"}, {"--data-dir"}, {"--printer", "lp", "extra"}}) {
    const CapturedRun run = runWithoutTerminal(arguments);
    EXPECT_EQ(run.end.exitStatus, 2) << arguments.front();
    EXPECT_NE(run.err.find("Usage: vantobel [--data-dir DIR] [--printer TARGET]"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
  EXPECT_TRUE(
      runWithoutTerminal({"--bogus"}).err.starts_with("vantobel: The following argument was not expected: --bogus\n"));

  PtyProgram onTerminal({"--bogus"});
  const auto end = onTerminal.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exitStatus, 2);
  EXPECT_EQ(onTerminal.output().find('\x1b'), std::string::npos);
  EXPECT_TRUE(sameSettings(onTerminal.settings(), onTerminal.original()));
}

TEST(ProgramOptions, VersionAndHelpGoToStandardOutput) {
  const CapturedRun version = runWithoutTerminal({"--version"});
  EXPECT_EQ(version.end.exitStatus, 0);
  EXPECT_EQ(version.out, "vantobel " VANTOBEL_VERSION "\n");
  const CapturedRun help = runWithoutTerminal({"--help"});
  EXPECT_EQ(help.end.exitStatus, 0);
  EXPECT_TRUE(help.out.starts_with("Usage: vantobel")) << help.out;
}

TEST_F(ProgramOnATerminal, WithoutATerminalItSaysSoAndExits2) {
  const CapturedRun run = runWithoutTerminal(arguments());
  EXPECT_EQ(run.end.exitStatus, 2);
  EXPECT_EQ(run.err, "vantobel: standard input and standard output must be a terminal\n");
  EXPECT_FALSE(std::filesystem::exists(data()));
}

// Arrow and function keys arrive as escape sequences whose last letters would
// choose drive A or B if they were read as keys.
TEST_F(ProgramOnATerminal, RunsToTheMainMenuIgnoringKeySequencesAndQuitsOnQ) {
  PtyProgram program(arguments());
  ASSERT_TRUE(program.waitForScreen(8, 33, kTitle)) << program.output();
  // The frame may arrive in more than one read: wait for its last cells.
  ASSERT_TRUE(program.waitForScreen(23, 79, "═╝")) << program.output();
  EXPECT_EQ(program.screen().text(1, 1, 3), "╔══");
  ASSERT_TRUE(program.waitForScreen(11, 16, kDrawQuestion));
  EXPECT_TRUE(isRaw(program.settings()));
  program.mark();
  program.send("\x1b[A\x1bOB\x1b[1;5B\xc3\xa1g1c");
  ASSERT_TRUE(program.waitForScreen(11, 16, kPickQuestion)) << program.output();
  program.send("\x1b[15~c");
  std::string bottomEdge = "╚";
  for (int i = 0; i < 30; ++i) bottomEdge += "═";
  bottomEdge += "╝";
  ASSERT_TRUE(program.waitForScreen(20, 25, bottomEdge)) << program.output();
  EXPECT_EQ(program.screen().text(6, 25, 32), "╔═════════ MAIN  MENU ═════════╗");
  EXPECT_EQ(program.screen().text(9, 28, 17), "(W)ORK WITH DRAWS");
  EXPECT_EQ(program.output().find("Place your"), std::string::npos);
  program.send("q");
  const auto end = program.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_TRUE(end->exited);
  EXPECT_EQ(end->exitStatus, 0);
  EXPECT_TRUE(sameSettings(program.settings(), program.original()));
  EXPECT_TRUE(program.output().ends_with(kRestored));
  EXPECT_TRUE(std::filesystem::exists(data() / "vantobel.lock"));
}

TEST_F(ProgramOnATerminal, CtrlCEndsAtOnceWithStatus130AndTheCursorBelowTheScreen) {
  const struct {
    const char* when;
    std::string_view keysBefore;
    int row, column;
    std::string_view waitFor;
  } cases[] = {{"during the title pause", "", 8, 33, kTitle}, {"at the main menu", "cc", 15, 28, "(Q)UIT"}};
  for (const auto& c : cases) {
    PtyProgram program(arguments());
    ASSERT_TRUE(program.waitForOutput(kTitle)) << c.when;
    program.send(c.keysBefore);
    ASSERT_TRUE(program.waitForScreen(c.row, c.column, c.waitFor)) << c.when;
    program.mark();
    program.send("\x03");
    const auto end = program.waitForEnd();
    ASSERT_TRUE(end) << c.when;
    EXPECT_EQ(end->exitStatus, 130) << c.when;
    EXPECT_TRUE(sameSettings(program.settings(), program.original())) << c.when;
    EXPECT_TRUE(program.output().ends_with(std::string(kRestored) + std::string(kBelowScreen))) << c.when;
    // During the title, the program ended before its pause ran out.
    if (c.keysBefore.empty()) {
      EXPECT_EQ(program.output().find(kDrawQuestion), std::string::npos);
    }
  }
}

TEST_F(ProgramOnATerminal, EndingAndCrashSignalsRestoreTheTerminalAndKeepTheirMeaning) {
  for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGSEGV, SIGABRT, SIGBUS}) {
    PtyProgram program(arguments());
    ASSERT_TRUE(program.waitForScreen(8, 33, kTitle)) << strsignal(signal);
    ASSERT_TRUE(isRaw(program.settings()));
    ::kill(program.pid(), signal);
    const auto end = program.waitForEnd();
    ASSERT_TRUE(end) << strsignal(signal);
    EXPECT_FALSE(end->exited) << strsignal(signal);
    EXPECT_EQ(end->signal, signal) << strsignal(signal);
    EXPECT_TRUE(sameSettings(program.settings(), program.original())) << strsignal(signal);
    EXPECT_TRUE(program.output().ends_with(std::string(kRestored) + std::string(kBelowScreen))) << strsignal(signal);
  }
}

TEST_F(ProgramOnATerminal, ASecondCopyOnTheSameDataFolderRefusesToStart) {
  PtyProgram first(arguments());
  ASSERT_TRUE(first.waitForOutput(kTitle));

  PtyProgram second(arguments());
  const auto end = second.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exitStatus, 2);
  EXPECT_EQ(second.output(),
            "vantobel: another copy of vantobel is already using the data folder " + data().string() + "\r\n");
  EXPECT_TRUE(sameSettings(second.settings(), second.original()));

  first.send("ccq");
  const auto firstEnd = first.waitForEnd();
  ASSERT_TRUE(firstEnd);
  EXPECT_EQ(firstEnd->exitStatus, 0);

  // Once the first copy has ended the folder is free again.
  PtyProgram third(arguments());
  ASSERT_TRUE(third.waitForOutput(kTitle));
  third.send("\x03");
  ASSERT_TRUE(third.waitForEnd());
}

TEST_F(ProgramOnATerminal, ADataFolderThatCannotBeMadeEndsWithStatus1AndAMessage) {
  std::ofstream(data()) << "a file, not a folder";
  PtyProgram program(arguments());
  const auto end = program.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exitStatus, 1);
  EXPECT_EQ(program.output(), "vantobel: create folder " + data().string() + ": Not a directory\r\n");
  EXPECT_TRUE(sameSettings(program.settings(), program.original()));
}

// The draw menu's first file makes drive C's folder, and a file stands in
// its place.
TEST_F(ProgramOnATerminal, AFailureLeavesTheLastScreenAndNamesWhatFailedBelowIt) {
  std::filesystem::create_directories(data());
  std::ofstream(data() / "C") << "a file, not a folder";
  PtyProgram program(arguments());
  ASSERT_TRUE(program.waitForScreen(8, 33, kTitle));
  program.send("cc");
  ASSERT_TRUE(program.waitForScreen(15, 28, "(Q)UIT"));
  program.send("w");
  const auto end = program.waitForEnd();
  ASSERT_TRUE(end);
  EXPECT_EQ(end->exitStatus, 1);
  EXPECT_TRUE(program.output().ends_with(std::string(kRestored) + std::string(kBelowScreen) +
                                         "vantobel: create folder " + (data() / "C").string() +
                                         ": Not a directory\r\n"))
      << program.output();
  EXPECT_EQ(program.screen().text(6, 25, 32), "╔═════════ MAIN  MENU ═════════╗");
  EXPECT_EQ(program.screen().text(26, 1, 25), "vantobel: create folder /");
  EXPECT_TRUE(sameSettings(program.settings(), program.original()));
}

}  // namespace
}  // namespace vantobel::testing
