#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <unordered_map>

namespace vantobel::platform {

using FileHandle = int;

// Every file-system call of the program goes through this interface, so that
// tests can make any one of them fail. Failures throw SystemFailure.
class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Opens a file for reading and writing, creating it empty when missing.
  virtual FileHandle openOrCreate(const std::string& path) = 0;
  // Creates a new, empty file; fails if the name exists.
  virtual FileHandle createNew(const std::string& path) = 0;
  virtual void close(FileHandle file) = 0;
  virtual std::int64_t size(FileHandle file) = 0;
  // Reads up to bytes.size() bytes at the offset; returns how many were read
  // (fewer at the end of the file).
  virtual std::size_t readAt(FileHandle file, std::int64_t offset, std::span<std::uint8_t> bytes) = 0;
  virtual void writeAt(FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) = 0;
  virtual void sync(FileHandle file) = 0;
  // Removes a file; a missing file is not a failure.
  virtual void remove(const std::string& path) = 0;
  // Gives a file another name, replacing any file of that name in one step.
  virtual void rename(const std::string& from, const std::string& to) = 0;
  virtual void syncDirectory(const std::string& directory) = 0;
  // Creates a folder and its parents; an existing folder is not a failure.
  virtual void makeDirectories(const std::string& directory) = 0;
};

// The real file system, through POSIX calls.
class PosixFileSystem : public FileSystem {
 public:
  FileHandle openOrCreate(const std::string& path) override;
  FileHandle createNew(const std::string& path) override;
  void close(FileHandle file) override;
  std::int64_t size(FileHandle file) override;
  std::size_t readAt(FileHandle file, std::int64_t offset, std::span<std::uint8_t> bytes) override;
  void writeAt(FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) override;
  void sync(FileHandle file) override;
  void remove(const std::string& path) override;
  void rename(const std::string& from, const std::string& to) override;
  void syncDirectory(const std::string& directory) override;
  void makeDirectories(const std::string& directory) override;

 private:
  // The path of an open file, for the failure message.
  std::string nameOf(FileHandle file) const;
  // Throws the failure of a call on an open file, with errno as the call left it.
  [[noreturn]] void failOn(const char* operation, FileHandle file) const;

  std::unordered_map<FileHandle, std::string> paths_;
};

}  // namespace vantobel::platform
