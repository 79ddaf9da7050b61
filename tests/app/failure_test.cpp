#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include "support/fake_platform.h"

namespace vantobel {
namespace {

TEST(Failure, AFailedFileCallEndsTheProgramWithStatusOneAndLeavesTheScreen) {
  for (const long call : {1L, 2L, 3L}) {
    SCOPED_TRACE("call " + std::to_string(call));
    testing::FakePlatform fake;
    fake.type("ccw");
    fake.files.failCall(call, EIO);
    fake.terminal.recordKeyScreens(true);
    const testing::ScenarioEnd end = fake.run();
    EXPECT_EQ(end.exitStatus, 1);
    EXPECT_NE(end.failure.find(std::strerror(EIO)), std::string::npos) << end.failure;
    EXPECT_FALSE(end.keysExhausted);
    for (int slot = 1; slot <= records::FileTable::kSlots; ++slot) EXPECT_FALSE(fake.session.files.isOpen(slot));
    // The draw menu's first file calls come before its count screen: the main
    // menu is still on the screen.
    EXPECT_EQ(fake.text(6, 35, 12), " MAIN  MENU ");
    EXPECT_EQ(fake.session.console.screen().grid().cells, fake.terminal.keyScreens().back().cells);
  }
}

}  // namespace
}  // namespace vantobel
