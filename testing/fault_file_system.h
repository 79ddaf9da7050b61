#pragma once

#include <string>
#include <vector>

#include "platform/file_system.h"

namespace vantobel::testing {

// A file system for tests: passes every call to another one, counts the calls
// and makes a chosen call fail with a chosen error number.
class FaultFileSystem : public platform::FileSystem {
 public:
  explicit FaultFileSystem(platform::FileSystem& inner) : inner_(inner) {}

  // Call number `call` (counting from 1 after the last reset) fails with errno
  // `errorCode`; 0 turns the fault off.
  void failCall(long call, int errorCode) {
    failingCall_ = call;
    errorCode_ = errorCode;
  }
  void resetCount() { calls_ = 0; }
  long callCount() const { return calls_; }
  // A log of the calls, as "operation path" lines.
  const std::vector<std::string>& log() const { return log_; }

  platform::FileHandle openOrCreate(const std::string& path) override;
  platform::FileHandle createNew(const std::string& path) override;
  void close(platform::FileHandle file) override;
  std::int64_t size(platform::FileHandle file) override;
  std::size_t readAt(platform::FileHandle file, std::int64_t offset, std::span<std::uint8_t> bytes) override;
  void writeAt(platform::FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) override;
  void sync(platform::FileHandle file) override;
  void remove(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void syncDirectory(const std::string& directory) override;
  void makeDirectories(const std::string& directory) override;

 private:
  void count(const char* operation, const std::string& what);

  platform::FileSystem& inner_;
  long calls_ = 0;
  long failingCall_ = 0;
  int errorCode_ = 0;
  std::vector<std::string> log_;
};

}  // namespace vantobel::testing
