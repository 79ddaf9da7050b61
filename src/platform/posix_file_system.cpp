#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/failures.h"
#include "platform/file_system.h"

namespace vantobel::platform {

namespace {

[[noreturn]] void fail(const char* operation, const std::string& path) { throw SystemFailure(operation, path, errno); }

}  // namespace

std::string PosixFileSystem::nameOf(FileHandle file) const {
  const auto found = paths_.find(file);
  return found != paths_.end() ? found->second : "file #" + std::to_string(file);
}

void PosixFileSystem::failOn(const char* operation, FileHandle file) const {
  const int error = errno;
  throw SystemFailure(operation, nameOf(file), error);
}

FileHandle PosixFileSystem::openOrCreate(const std::string& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) fail("open", path);
  paths_[fd] = path;
  return fd;
}

FileHandle PosixFileSystem::createNew(const std::string& path) {
  int fd;
  do fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) fail("create", path);
  paths_[fd] = path;
  return fd;
}

void PosixFileSystem::close(FileHandle file) {
  const std::string name = nameOf(file);
  paths_.erase(file);
  if (::close(file) != 0 && errno != EINTR) fail("close", name);
}

std::int64_t PosixFileSystem::size(FileHandle file) {
  struct stat status {};
  if (::fstat(file, &status) != 0) failOn("size", file);
  return status.st_size;
}

std::size_t PosixFileSystem::readAt(FileHandle file, std::int64_t offset, std::span<std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pread(file, bytes.data() + done, bytes.size() - done, offset + static_cast<std::int64_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      failOn("read", file);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void PosixFileSystem::writeAt(FileHandle file, std::int64_t offset, std::span<const std::uint8_t> bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n =
        ::pwrite(file, bytes.data() + done, bytes.size() - done, offset + static_cast<std::int64_t>(done));
    if (n < 0) {
      if (errno == EINTR) continue;
      failOn("write", file);
    }
    done += static_cast<std::size_t>(n);
  }
}

void PosixFileSystem::sync(FileHandle file) {
  if (::fsync(file) != 0) failOn("sync", file);
}

void PosixFileSystem::remove(const std::string& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) fail("delete", path);
}

void PosixFileSystem::rename(const std::string& from, const std::string& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) fail("rename", from + " to " + to);
}

void PosixFileSystem::syncDirectory(const std::string& directory) {
  const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) fail("open folder", directory);
  const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
  const int savedErrno = errno;
  ::close(fd);
  errno = savedErrno;
  if (!synced) fail("sync folder", directory);
}

void PosixFileSystem::makeDirectories(const std::string& directory) {
  if (directory.empty()) return;
  for (std::size_t slash = directory.find('/', 1);; slash = directory.find('/', slash + 1)) {
    const std::string prefix = directory.substr(0, slash);
    if (::mkdir(prefix.c_str(), 0755) != 0 && errno != EEXIST) fail("create folder", prefix);
    if (slash == std::string::npos) break;
  }
  struct stat status {};
  if (::stat(directory.c_str(), &status) != 0) fail("create folder", directory);
  if (!S_ISDIR(status.st_mode)) {
    errno = ENOTDIR;
    fail("create folder", directory);
  }
}

}  // namespace vantobel::platform
