#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/fake_platform.h"

namespace vantobel::testing {

// Every data file under the data folder, by its path relative to the folder
// ("C/HISTORY.DAT"), with its bytes.
using FolderSnapshot = std::map<std::string, std::string>;
FolderSnapshot snapshotFolder(const FakePlatform& fake);

// One operation that changes data files: how its fixture is written and
// which keys run it from the start of the program.
struct SweepScenario {
  std::string name;
  std::function<void(FakePlatform&)> setUp;
  std::string keys;
};

struct SweepFigures {
  long fileCalls = 0;    // file-system calls of the fault-free run
  long faultPoints = 0;  // failing runs made
  long brokenFiles = 0;  // files left in neither the old nor the new state, or with a broken size
  std::vector<std::string> problems;
};

// Runs the scenario once to count its file-system calls, then once for each
// call with that call failing, first with ENOSPC and then with EIO. Each
// failing run must end the program with status 1 and a message, and leave
// every data file either as it was before the operation or as the fault-free
// run left it, its size a whole number of records.
SweepFigures runFaultSweep(const SweepScenario& scenario);

}  // namespace vantobel::testing
