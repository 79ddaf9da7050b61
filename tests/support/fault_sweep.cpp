#include "support/fault_sweep.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vantobel::testing {

namespace {

std::string readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

bool isPickFile(const std::string& name) { return name.ends_with("/PICKS.DAT"); }

std::size_t recordLengthOf(const std::string& name) { return isPickFile(name) ? 12 : 28; }

}  // namespace

FolderSnapshot snapshotFolder(const FakePlatform& fake) {
  FolderSnapshot snapshot;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(fake.folder.path())) {
    if (!entry.is_regular_file()) continue;
    const std::string name = std::filesystem::relative(entry.path(), fake.folder.path()).generic_string();
    if (!name.ends_with(".DAT")) continue;  // printer output and the like
    snapshot[name] = readWhole(entry.path());
  }
  return snapshot;
}

SweepFigures runFaultSweep(const SweepScenario& scenario) {
  SweepFigures figures;
  FolderSnapshot before;
  FolderSnapshot after;
  {
    FakePlatform clean;
    scenario.setUp(clean);
    before = snapshotFolder(clean);
    clean.type(scenario.keys);
    const testing::ScenarioEnd end = clean.run();
    if (end.keysExhausted || end.exitStatus != 0) {
      figures.problems.push_back(
          scenario.name + ": the fault-free run must end with Q in the main menu, not " +
          (end.keysExhausted ? "by running out of keys" : "with status " + std::to_string(end.exitStatus)));
      return figures;
    }
    figures.fileCalls = clean.files.callCount();
    after = snapshotFolder(clean);
  }
  for (long call = 1; call <= figures.fileCalls; ++call) {
    for (const int error : {ENOSPC, EIO}) {
      FakePlatform fake;
      scenario.setUp(fake);
      fake.type(scenario.keys);
      fake.files.failCall(call, error);
      const testing::ScenarioEnd end = fake.run();
      ++figures.faultPoints;
      const std::string where = scenario.name + ", call " + std::to_string(call) + " (" + fake.files.log().back() +
                                "), errno " + std::to_string(error) + ": ";
      if (end.exitStatus != 1 || end.failure.empty()) {
        figures.problems.push_back(where + "ended with status " + std::to_string(end.exitStatus));
      }
      FolderSnapshot result = snapshotFolder(fake);
      std::set<std::string> names;
      for (const auto& [name, bytes] : before) names.insert(name);
      for (const auto& [name, bytes] : after) names.insert(name);
      for (const auto& [name, bytes] : result) names.insert(name);
      for (const std::string& name : names) {
        if (name.ends_with("/TEMP.DAT")) continue;  // a scratch file is never the only copy: checked by the rest
        const auto found = result.find(name);
        const auto old = before.find(name);
        const auto fresh = after.find(name);
        const bool asBefore = (found == result.end() && old == before.end()) ||
                              (found != result.end() && old != before.end() && found->second == old->second);
        const bool asAfter = (found == result.end() && fresh == after.end()) ||
                             (found != result.end() && fresh != after.end() && found->second == fresh->second);
        // A file the operation only opens may be created empty before the failure.
        const bool createdEmpty = found != result.end() && found->second.empty() && old == before.end();
        const bool emptiedOnPurpose =
            found != result.end() && found->second.empty() && scenario.mayBeEmpty.contains(name);
        bool broken = !(asBefore || asAfter || createdEmpty || emptiedOnPurpose);
        if (found != result.end() && found->second.size() % recordLengthOf(name) != 0 &&
            (old == before.end() || old->second.size() != found->second.size())) {
          broken = true;
        }
        if (broken) {
          ++figures.brokenFiles;
          figures.problems.push_back(where + name + " is in a third state");
        }
      }
    }
  }
  return figures;
}

}  // namespace vantobel::testing
