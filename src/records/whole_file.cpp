#include "records/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <random>

#include "platform/failures.h"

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
std::string writeScratch(platform::FileSystem& files, const std::string& target,
                         std::span<const std::uint8_t> contents) {
  std::string scratchPath;
  const platform::FileHandle scratch = createScratch(files, platform::folderOf(target), scratchPath);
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

}  // namespace

void replaceWholeFile(platform::FileSystem& files, const std::string& path, std::span<const std::uint8_t> contents) {
  const WholeFileReplacement replacement{path, contents};
  replaceWholeFiles(files, std::span(&replacement, 1));
}

void replaceWholeFiles(platform::FileSystem& files, std::span<const WholeFileReplacement> replacements) {
  std::vector<std::string> targets;
  for (const WholeFileReplacement& replacement : replacements) targets.push_back(files.resolveLinks(replacement.path));
  std::vector<std::string> scratches;
  try {
    for (std::size_t i = 0; i < replacements.size(); ++i) {
      scratches.push_back(writeScratch(files, targets[i], replacements[i].contents));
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
  std::vector<std::string> folders;
  for (const std::string& target : targets) {
    std::string folder = platform::folderOf(target);
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(std::move(folder));
  }
  for (const std::string& folder : folders) files.syncDirectory(folder);
}

bool isScratchFileName(std::string_view name) {
  if (!name.starts_with(kScratchPrefix) || name.size() != kScratchPrefix.size() + kScratchLetterCount) return false;
  return name.substr(kScratchPrefix.size()).find_first_not_of(kScratchLetters) == std::string_view::npos;
}

void removeLeftoverScratchFiles(platform::FileSystem& files, const std::vector<std::string>& folders) {
  for (const std::string& folder : folders) {
    for (const std::string& name : files.listDirectory(folder)) {
      if (!isScratchFileName(name)) continue;
      // A leftover that cannot be removed (a folder of that name) stays; it is
      // never read as data, and new scratch names are made exclusively.
      try {
        files.remove(folder + "/" + name);
      } catch (const platform::SystemFailure&) {
      }
    }
  }
}

}  // namespace vantobel::records
