#include "records/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <random>

#include "platform/failures.h"
#include "platform/folder_hold.h"
#include "records/catalogue.h"

namespace vantobel::records {

namespace {

constexpr std::string_view kScratchPrefix = ".vantobel-";
constexpr std::string_view kScratchLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kScratchLetterCount = 6;
// Names tried before a folder full of scratch names counts as a failure.
constexpr int kScratchAttempts = 100;

void removeQuietly(platform::FileSystem& files, const std::string& path) noexcept {
  try {
    files.remove(path);
  } catch (...) {
    // The original failure is the one to report.
  }
}

void closeQuietly(platform::FileSystem& files, platform::FileHandle file) noexcept {
  try {
    files.close(file);
  } catch (...) {
    // The original failure is the one to report.
  }
}

// A new scratch file in a folder, under a name that no file had.
platform::FileHandle createScratch(platform::FileSystem& files, const std::string& folder, std::string& path) {
  std::random_device seed;
  std::mt19937 generator(seed());
  std::uniform_int_distribution<std::size_t> letter(0, kScratchLetters.size() - 1);
  for (int attempt = 1;; ++attempt) {
    std::string name(kScratchPrefix);
    for (std::size_t i = 0; i < kScratchLetterCount; ++i) name += kScratchLetters[letter(generator)];
    path = folder + "/" + name;
    try {
      return files.createNew(path);
    } catch (const platform::SystemFailure& failure) {
      if (failure.errorCode() != EEXIST || attempt == kScratchAttempts) throw;
    }
  }
}

// A scratch file beside the target holding the contents, with the target's
// permissions and owner, synced and closed. Returns its path.
std::string writeScratch(platform::FileSystem& files, const std::string& path, const std::string& target,
                         std::span<const std::uint8_t> contents) {
  std::string scratchPath;
  platform::FileHandle scratch;
  try {
    scratch = createScratch(files, platform::folderOf(target), scratchPath);
  } catch (const platform::SystemFailure& failure) {
    // A missing folder is the user's path at fault, not the scratch name.
    if (failure.errorCode() != ENOENT && failure.errorCode() != ENOTDIR) throw;
    throw platform::SystemFailure("create", path, failure.errorCode());
  }
  try {
    files.copyOwnerAndMode(target, scratch);
    if (!contents.empty()) files.writeAt(scratch, 0, contents);
    files.sync(scratch);
  } catch (...) {
    closeQuietly(files, scratch);
    removeQuietly(files, scratchPath);
    throw;
  }
  try {
    files.close(scratch);
  } catch (...) {
    removeQuietly(files, scratchPath);
    throw;
  }
  return scratchPath;
}

void removeScratches(platform::FileSystem& files, std::span<const std::string> scratches) noexcept {
  for (const std::string& scratch : scratches) removeQuietly(files, scratch);
}

bool isDataFileName(std::string_view name) {
  if (name == kHistoryFile || name == kPicksFile) return true;
  return std::any_of(kDerivedFiles.begin(), kDerivedFiles.end(),
                     [name](const DerivedFile& file) { return file.name == name; });
}

std::string_view baseName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// A rewrite through a link to a missing file would create a file elsewhere;
// one of a file with several names would leave the others with the old
// records. Both are refused before anything is written.
void refuseUnsafeRewrite(platform::FileSystem& files, const std::string& path, const std::string& target) {
  if (target != path && !files.exists(target)) throw platform::FileRefused(path + " is a link to a missing file");
  const int names = files.linkCount(target);
  if (names > 1) {
    const std::string_view name = baseName(path);
    const std::string_view old = name == kPicksFile ? "picks" : isDataFileName(name) ? "draws" : "contents";
    throw platform::FileRefused(path + " has " + std::to_string(names) +
                                " names (hard links): a rewrite would leave the others with the old " +
                                std::string(old));
  }
}

// Removes the scratch files of the program's own pattern from a folder that
// is held or locked. With `links`, also notes the folders that the data files'
// links there lead to.
void removeScratchesIn(platform::FileSystem& files, const std::string& folder, std::vector<std::string>* links) {
  for (const std::string& name : files.listDirectory(folder)) {
    const std::string path = folder + "/" + name;
    if (links != nullptr && isDataFileName(name)) {
      try {
        const std::string target = files.resolveLinks(path);
        const std::string far = platform::folderOf(target);
        if (target != path && std::find(links->begin(), links->end(), far) == links->end()) links->push_back(far);
      } catch (const platform::SystemFailure&) {
        // A link that cannot be followed leads to no folder to clean.
      }
    }
    if (!isScratchFileName(name)) continue;
    // A leftover that cannot be removed (a folder of that name) stays; it is
    // never read as data, and new scratch names are made exclusively.
    try {
      files.remove(path);
    } catch (const platform::SystemFailure&) {
    }
  }
}

void replaceAll(platform::FileSystem& files, std::span<const WholeFileReplacement> replacements, bool dataFiles) {
  std::vector<std::string> targets;
  for (const WholeFileReplacement& replacement : replacements) targets.push_back(files.resolveLinks(replacement.path));
  if (dataFiles) {
    for (std::size_t i = 0; i < replacements.size(); ++i) refuseUnsafeRewrite(files, replacements[i].path, targets[i]);
  }
  std::vector<std::string> folders;
  for (const std::string& target : targets) {
    std::string folder = platform::folderOf(target);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
  }
  // Every scratch file of the program is made while its folder is held: the
  // ones found there now were left by a killed run. A folder of the user's,
  // where an output file goes, is not cleaned: a file of theirs may have a
  // name of that pattern.
  const platform::FolderHolds holds(folders);
  for (const std::string& folder : folders) {
    if (dataFiles && holds.holds(folder)) removeScratchesIn(files, folder, nullptr);
  }
  std::vector<std::string> scratches;
  try {
    for (std::size_t i = 0; i < replacements.size(); ++i) {
      scratches.push_back(writeScratch(files, replacements[i].path, targets[i], replacements[i].contents));
    }
  } catch (...) {
    removeScratches(files, scratches);
    throw;
  }
  for (std::size_t renamed = 0; renamed < targets.size(); ++renamed) {
    try {
      files.rename(scratches[renamed], targets[renamed]);
    } catch (...) {
      removeScratches(files, std::span(scratches).subspan(renamed));
      throw;
    }
  }
  for (const std::string& folder : folders) files.syncDirectory(folder);
}

}  // namespace

void replaceWholeFile(platform::FileSystem& files, const std::string& path, std::span<const std::uint8_t> contents) {
  const WholeFileReplacement replacement{path, contents};
  replaceWholeFiles(files, std::span(&replacement, 1));
}

void replaceWholeFiles(platform::FileSystem& files, std::span<const WholeFileReplacement> replacements) {
  replaceAll(files, replacements, true);
}

void replaceOutputFile(platform::FileSystem& files, const std::string& path, std::span<const std::uint8_t> contents) {
  const WholeFileReplacement replacement{path, contents};
  replaceAll(files, std::span(&replacement, 1), false);
}

bool isScratchFileName(std::string_view name) {
  if (!name.starts_with(kScratchPrefix) || name.size() != kScratchPrefix.size() + kScratchLetterCount) return false;
  return name.substr(kScratchPrefix.size()).find_first_not_of(kScratchLetters) == std::string_view::npos;
}

void removeLeftoverScratchFiles(platform::FileSystem& files, const std::vector<std::string>& folders) {
  std::vector<std::string> linked;
  {
    const platform::FolderHolds holds(folders);
    for (const std::string& folder : folders) removeScratchesIn(files, folder, &linked);
  }
  // The drive folders are released first: a run that holds one of these
  // folders may be waiting for a drive folder.
  const platform::FolderHolds holds(linked);
  for (const std::string& folder : linked) {
    if (holds.holds(folder)) removeScratchesIn(files, folder, nullptr);
  }
}

}  // namespace vantobel::records
