#include "testing/fault_file_system.h"

#include "platform/failures.h"

namespace vantobel::testing {

void FaultFileSystem::count(const char* operation, const std::string& what) {
  ++calls_;
  log_.push_back(std::string(operation) + " " + what);
  if (calls_ == failingCall_) throw platform::SystemFailure(operation, what, errorCode_);
}

platform::FileHandle FaultFileSystem::openOrCreate(const std::string& path) {
  count("open", path);
  return inner_.openOrCreate(path);
}

platform::FileHandle FaultFileSystem::createNew(const std::string& path) {
  count("create", path);
  return inner_.createNew(path);
}

void FaultFileSystem::close(platform::FileHandle file) {
  // A close that fails still releases the handle, as close(2) does.
  try {
    count("close", std::to_string(file));
  } catch (...) {
    inner_.close(file);
    throw;
  }
  inner_.close(file);
}

std::int64_t FaultFileSystem::size(platform::FileHandle file) {
  count("size", std::to_string(file));
  return inner_.size(file);
}

std::size_t FaultFileSystem::readAt(platform::FileHandle file, std::int64_t offset, std::span<std::uint8_t> bytes) {
  count("read", std::to_string(file));
  return inner_.readAt(file, offset, bytes);
}

void FaultFileSystem::writeAt(platform::FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) {
  count("write", std::to_string(file));
  inner_.writeAt(file, offset, bytes);
}

void FaultFileSystem::sync(platform::FileHandle file) {
  count("sync", std::to_string(file));
  inner_.sync(file);
}

void FaultFileSystem::remove(const std::string& path) {
  count("delete", path);
  inner_.remove(path);
}

void FaultFileSystem::rename(const std::string& from, const std::string& to) {
  count("rename", from + " " + to);
  inner_.rename(from, to);
}

void FaultFileSystem::syncDirectory(const std::string& directory) {
  count("sync folder", directory);
  inner_.syncDirectory(directory);
}

void FaultFileSystem::makeDirectories(const std::string& directory) {
  count("create folder", directory);
  inner_.makeDirectories(directory);
}

}  // namespace vantobel::testing
