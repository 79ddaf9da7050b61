#include "records/catalogue.h"

#include <stdexcept>

namespace vantobel::records {

namespace {

std::string_view derivedFileOf(char ballSet, int machine) {
  for (const DerivedFile& file : kDerivedFiles) {
    if ((ballSet != 0 || machine != 0) && file.ballSet == ballSet && file.machine == machine) return file.name;
  }
  throw std::logic_error("no derived file for ball set " + std::string(1, ballSet) + " and machine " +
                         std::to_string(machine));
}

}  // namespace

std::string_view ballSetFile(char ballSet) { return derivedFileOf(ballSet, 0); }

std::string_view machineFile(int machine) { return derivedFileOf(0, machine); }

std::string_view combinationFile(char ballSet, int machine) { return derivedFileOf(ballSet, machine); }

std::string dataFilePath(char drive, std::string_view name) { return std::string(1, drive) + ":" + std::string(name); }

}  // namespace vantobel::records
