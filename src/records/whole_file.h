#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/file_system.h"

namespace vantobel::records {

// Replaces a file's contents so that no failure can lose them: the contents
// go to a fresh scratch file (a leftover of that name is removed first),
// which is synced and renamed over the file in one step; then the folder is
// synced. At every moment the file holds either its old or its new contents,
// and afterwards no scratch file remains. The file must not be open.
void replaceWholeFile(platform::FileSystem& files, const std::string& path, const std::string& scratchPath,
                      std::span<const std::uint8_t> contents);

// The same, with a scratch name chosen beside the file.
void replaceWholeFile(platform::FileSystem& files, const std::string& path, std::span<const std::uint8_t> contents);

// One file of a replacement of several, with a scratch name of its own.
struct WholeFileReplacement {
  std::string path;
  std::string scratchPath;
  std::span<const std::uint8_t> contents;
};

// Replaces several files as replaceWholeFile replaces one, but writes and
// syncs every scratch file before the first rename: a failure then leaves
// every file old, unless it is a failure of a rename itself, after which the
// files renamed before it are new and the others old. No scratch file remains
// after a failure. Scratch names must differ from each other and the files.
void replaceWholeFiles(platform::FileSystem& files, std::span<const WholeFileReplacement> replacements);

}  // namespace vantobel::records
