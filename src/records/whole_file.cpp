#include "records/whole_file.h"

namespace vantobel::records {

namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

}  // namespace

void replaceWholeFile(platform::FileSystem& files, const std::string& path, const std::string& scratchPath,
                      std::span<const std::uint8_t> contents) {
  files.remove(scratchPath);
  const platform::FileHandle scratch = files.createNew(scratchPath);
  bool open = true;
  try {
    if (!contents.empty()) files.writeAt(scratch, 0, contents);
    files.sync(scratch);
    open = false;  // a close that fails releases the file all the same
    files.close(scratch);
    files.rename(scratchPath, path);
  } catch (...) {
    try {
      if (open) files.close(scratch);
      files.remove(scratchPath);
    } catch (...) {
      // The original failure is the one to report.
    }
    throw;
  }
  files.syncDirectory(folderOf(path));
}

}  // namespace vantobel::records
