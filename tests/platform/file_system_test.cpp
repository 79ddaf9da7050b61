#include "platform/file_system.h"

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/failures.h"
#include "support/fake_platform.h"

namespace vantobel::platform {
namespace {

// The one line on standard error after a failure must name the file, also
// for the calls that are made on an open file.
TEST(PosixFileSystem, AFailedCallOnAnOpenFileNamesTheFile) {
  testing::TempFolder folder;
  PosixFileSystem files;
  const std::string path = (folder.path() / "HISTORY.DAT").string();
  const FileHandle file = files.openOrCreate(path);
  std::array<std::uint8_t, 28> bytes{};
  const struct {
    const char* operation;
    std::function<void()> call;
  } cases[] = {
      {"read", [&] { files.readAt(file, -1, bytes); }},
      {"write", [&] { files.writeAt(file, -1, bytes); }},
  };
  for (const auto& c : cases) {
    try {
      c.call();
      ADD_FAILURE() << c.operation << " did not fail";
    } catch (const SystemFailure& failure) {
      EXPECT_EQ(failure.path(), path) << c.operation;
      EXPECT_EQ(std::string(failure.what()), std::string(c.operation) + " " + path + ": " + std::strerror(EINVAL));
    }
  }
  files.close(file);
}

// A scratch file is made new: a link planted at its name is not followed,
// so nothing is created or written where the link leads.
TEST(PosixFileSystem, CreatingANewFileFollowsNoLink) {
  testing::TempFolder folder;
  PosixFileSystem files;
  const auto elsewhere = folder.path() / "elsewhere";
  std::filesystem::create_symlink(elsewhere, folder.path() / ".vantobel-abc123");
  try {
    files.createNew((folder.path() / ".vantobel-abc123").string());
    ADD_FAILURE() << "the link was followed";
  } catch (const SystemFailure& failure) {
    EXPECT_EQ(failure.errorCode(), EEXIST);
  }
  EXPECT_FALSE(std::filesystem::exists(elsewhere));
}

}  // namespace
}  // namespace vantobel::platform
