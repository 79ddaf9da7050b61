#pragma once

#include <string_view>

#include "console/console.h"

namespace vantobel::console {

// Writes a question at its place and reads one key, upper-cased, writing the
// question again at the same place until the key is one of the allowed.
// With endLine set, each writing of the question ends its line.
char askAt(Console& console, int row, int column, std::string_view question, std::string_view allowed, bool endLine);

}  // namespace vantobel::console
