#pragma once

#include <string>
#include <string_view>

namespace vantobel::app {

// The data files, by their fixed names.
inline constexpr std::string_view kHistoryFile = "HISTORY.DAT";
inline constexpr std::string_view kAllDrawsFile = "ALLDRAW.DAT";
inline constexpr std::string_view kWinnersFile = "WINNERS.DAT";
inline constexpr std::string_view kPartDrawFile = "PARTDRAW.DAT";
inline constexpr std::string_view kPicksFile = "PICKS.DAT";

// "BALLSET" + letter + ".DAT", "M" + digit + ".DAT", "B" + letter + "M" + digit + ".DAT".
std::string ballSetFile(char ballSet);
std::string machineFile(int machine);
std::string combinationFile(char ballSet, int machine);

// A data file's name: drive letter, a colon and the file's name.
std::string dataFilePath(char drive, std::string_view name);

}  // namespace vantobel::app
