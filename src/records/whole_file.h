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

}  // namespace vantobel::records
