#include "records/whole_file.h"

#include <algorithm>
#include <vector>

namespace vantobel::records {

namespace {

std::string folderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A fresh scratch file holding the contents, synced and closed.
void writeScratch(platform::FileSystem& files, const std::string& scratchPath, std::span<const std::uint8_t> contents) {
  files.remove(scratchPath);
  const platform::FileHandle scratch = files.createNew(scratchPath);
  try {
    if (!contents.empty()) files.writeAt(scratch, 0, contents);
    files.sync(scratch);
  } catch (...) {
    try {
      files.close(scratch);
    } catch (...) {
      // The original failure is the one to report.
    }
    throw;
  }
  files.close(scratch);
}

void removeScratches(platform::FileSystem& files, std::span<const WholeFileReplacement> replacements) noexcept {
  for (const WholeFileReplacement& replacement : replacements) {
    try {
      files.remove(replacement.scratchPath);
    } catch (...) {
      // The original failure is the one to report.
    }
  }
}

}  // namespace

void replaceWholeFile(platform::FileSystem& files, const std::string& path, const std::string& scratchPath,
                      std::span<const std::uint8_t> contents) {
  const WholeFileReplacement replacement{path, scratchPath, contents};
  replaceWholeFiles(files, std::span(&replacement, 1));
}

void replaceWholeFile(platform::FileSystem& files, const std::string& path, std::span<const std::uint8_t> contents) {
  replaceWholeFile(files, path, folderOf(path) + "/.vantobel-new", contents);
}

void replaceWholeFiles(platform::FileSystem& files, std::span<const WholeFileReplacement> replacements) {
  std::size_t written = 0;
  try {
    for (; written < replacements.size(); ++written) {
      writeScratch(files, replacements[written].scratchPath, replacements[written].contents);
    }
  } catch (...) {
    removeScratches(files, replacements.first(written + 1));
    throw;
  }
  for (std::size_t renamed = 0; renamed < replacements.size(); ++renamed) {
    try {
      files.rename(replacements[renamed].scratchPath, replacements[renamed].path);
    } catch (...) {
      removeScratches(files, replacements.subspan(renamed));
      throw;
    }
  }
  std::vector<std::string> folders;
  for (const WholeFileReplacement& replacement : replacements) {
    std::string folder = folderOf(replacement.path);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
  }
  for (const std::string& folder : folders) files.syncDirectory(folder);
}

}  // namespace vantobel::records
