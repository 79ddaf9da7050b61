#pragma once

#include <string>

namespace vantobel::platform {

// An advisory lock on the data folder (flock on "vantobel.lock" in it), held
// while the object lives, so that two copies of the program never rewrite
// the same files at once.
class FolderLock {
 public:
  static constexpr const char* kFileName = "vantobel.lock";

  // Takes the lock; false when another process holds it. Throws
  // SystemFailure when the lock file cannot be opened or locked, or is not
  // a regular file (a symbolic link, a FIFO, a folder ...).
  bool acquire(const std::string& folder);
  ~FolderLock();

 private:
  int fd_ = -1;
};

}  // namespace vantobel::platform
