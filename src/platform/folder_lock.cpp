#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/failures.h"

namespace vantobel::platform {

namespace {

[[noreturn]] void notRegular(const std::string& path) {
  throw SystemFailure("lock", path, EINVAL, "not a regular file");
}

}  // namespace

bool FolderLock::acquire(const std::string& folder) {
  const std::string path = folder + "/" + kFileName;
  // A link planted in the lock file's place is never followed, so the lock
  // creates no file anywhere else; and a FIFO does not hold the open.
  int fd;
  do fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0 && (errno == ELOOP || errno == EISDIR || errno == ENXIO)) notRegular(path);
  if (fd < 0) throw SystemFailure("open", path, errno);
  struct stat status {};
  if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(fd);
    notRegular(path);
  }
  int locked;
  do locked = ::flock(fd, LOCK_EX | LOCK_NB);
  while (locked != 0 && errno == EINTR);
  if (locked != 0) {
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return false;
    throw SystemFailure("lock", path, error);
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return true;
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace vantobel::platform
