#pragma once

#include <string_view>

namespace vantobel::console {

// The arguments of one record-number question.
struct RecordPrompt {
  int row;
  int promptColumn;
  std::string_view prompt;
  int blankColumn;
  int blankCount;
  std::string_view message;
};

namespace record_prompts {

inline constexpr RecordPrompt kChangeDraw{13, 9,  "What is the record number of the record you wish to change ",
                                          9,  66, "Record numbers are between 1 and "};
inline constexpr RecordPrompt kDeleteDraw{13, 9,  "What is the record number of the record you wish to delete ",
                                          7,  66, "Record numbers are between 1 and "};
inline constexpr RecordPrompt kViewDraw{13, 11, "What is the record number of the draw you wish to view? ",
                                        11, 60, "Record numbers are beteen 1 and "};
inline constexpr RecordPrompt kChangePick{13, 9,  "What is the record number of the record you wish to change ",
                                          7,  66, "Record numbers are between 1 and"};

}  // namespace record_prompts

}  // namespace vantobel::console
