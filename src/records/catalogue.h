#pragma once

#include <array>
#include <string>
#include <string_view>

namespace vantobel::records {

// The data files, by their fixed names: the working draw file and the pick
// file, then the derived draw files.
inline constexpr std::string_view kHistoryFile = "HISTORY.DAT";
inline constexpr std::string_view kPicksFile = "PICKS.DAT";

inline constexpr std::string_view kAllDrawsFile = "ALLDRAW.DAT";
inline constexpr std::string_view kPartDrawFile = "PARTDRAW.DAT";
inline constexpr std::string_view kWinnersFile = "WINNERS.DAT";

// One derived draw file on the draw drive: its name, what it holds as the
// copy pages name it, and the one ball set and machine of its draws (0 where
// it keeps any).
struct DerivedFile {
  std::string_view name;
  std::string_view contents;
  char ballSet;
  int machine;
};

// Every derived draw file, in the order the copy pages offer them.
inline constexpr auto kDerivedFiles = std::to_array<DerivedFile>({
    {kAllDrawsFile, "All Draws", 0, 0},
    {kPartDrawFile, "Partial Draws", 0, 0},
    {kWinnersFile, "All Winning Draws", 0, 0},
    {"BALLSETA.DAT", "Ball Set A", 'A', 0},
    {"BALLSETB.DAT", "Ball Set B", 'B', 0},
    {"BALLSETC.DAT", "Ball Set C", 'C', 0},
    {"BALLSETD.DAT", "Ball Set D", 'D', 0},
    {"M1.DAT", "Machine 1", 0, 1},
    {"M2.DAT", "Machine 2", 0, 2},
    {"BAM1.DAT", "Machine 1-BallSet A", 'A', 1},
    {"BAM2.DAT", "Machine 2-BallSet A", 'A', 2},
    {"BBM1.DAT", "Machine 1-BallSet B", 'B', 1},
    {"BBM2.DAT", "Machine 2-BallSet B", 'B', 2},
    {"BCM1.DAT", "Machine 1-BallSet C", 'C', 1},
    {"BCM2.DAT", "Machine 2-BallSet C", 'C', 2},
    {"BDM1.DAT", "Machine 1-BallSet D", 'D', 1},
    {"BDM2.DAT", "Machine 2-BallSet D", 'D', 2},
});

// The derived file of the draws of one ball set, of one machine, or of one
// ball set on one machine ("BALLSETA.DAT", "M1.DAT", "BAM1.DAT").
std::string_view ballSetFile(char ballSet);
std::string_view machineFile(int machine);
std::string_view combinationFile(char ballSet, int machine);

// A data file's name: drive letter, a colon and the file's name.
std::string dataFilePath(char drive, std::string_view name);

}  // namespace vantobel::records
