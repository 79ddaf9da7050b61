#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace vantobel::records {

// Replaces a file's contents so that no failure can lose them: the contents
// go to a scratch file of the program's own, created new beside the file
// (no file of that name is ever removed or written over), given the file's
// permissions and owner, synced and renamed over the file in one step; then
// the folder is synced. When the path is a symbolic link, the file it leads
// to is replaced and the link stays. At every moment the file holds either
// its old or its new contents, and afterwards no scratch file remains. A
// file that exists and is not a regular file is refused; a folder that is
// not there fails naming the path, not the scratch file. The file must not
// be open.
//
// The file is a data file: before anything is written, a link to a missing
// file and a file with more than one name (hard link) are refused
// (platform::FileRefused), since the rewrite would make a file elsewhere or
// leave the other names with the old records. The folder is held
// (platform::FolderHolds) while the scratch file lives, and scratch files
// of the program's own pattern that a killed run left there go first.
void replaceWholeFile(platform::FileSystem& files, const std::string& path, std::span<const std::uint8_t> contents);

// One file of a replacement of several.
struct WholeFileReplacement {
  std::string path;
  std::span<const std::uint8_t> contents;
};

// Replaces several files as replaceWholeFile replaces one, but writes and
// syncs every scratch file before the first rename: a failure then leaves
// every file old, unless it is a failure of a rename itself, after which the
// files renamed before it are new and the others old. No scratch file remains
// after a failure. The paths must name different files.
void replaceWholeFiles(platform::FileSystem& files, std::span<const WholeFileReplacement> replacements);

// Replaces a file of the user's (a CSV or SVG written by a command) as
// replaceWholeFile does, but as any tool writes a file: through a link to a
// missing file, and whatever other names it has; leftovers of the scratch
// pattern in its folder stay, as they may be the user's.
void replaceOutputFile(platform::FileSystem& files, const std::string& path, std::span<const std::uint8_t> contents);

// Whether a name is that of a scratch file of a replacement: ".vantobel-"
// and six letters or digits.
bool isScratchFileName(std::string_view name);

// Removes the scratch files that a run killed during a replacement left in
// these folders (the drive folders), and beside the files that the data
// files' symbolic links there lead to, while each of those folders is held.
// Only while the data folder's lock is held.
void removeLeftoverScratchFiles(platform::FileSystem& files, const std::vector<std::string>& folders);

}  // namespace vantobel::records
