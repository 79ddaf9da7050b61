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
  try {
    if (!contents.empty()) files.writeAt(scratch, 0, contents);
    files.sync(scratch);
  } catch (...) {
    try {
      files.close(scratch);
      files.remove(scratchPath);
    } catch (...) {
      // The original failure is the one to report.
    }
    throw;
  }
  files.close(scratch);
  files.rename(scratchPath, path);
  files.syncDirectory(folderOf(path));
}

}  // namespace vantobel::records
