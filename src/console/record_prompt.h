#pragma once

#include <string_view>

namespace vantobel::console {

// The arguments of one record-number question; each operation holds its own.
struct RecordPrompt {
  int row;
  int promptColumn;
  std::string_view prompt;
  int blankColumn;
  int blankCount;
  std::string_view message;
};

}  // namespace vantobel::console
