#include "app/catalogue.h"

namespace vantobel::app {

std::string ballSetFile(char ballSet) { return "BALLSET" + std::string(1, ballSet) + ".DAT"; }

std::string machineFile(int machine) { return "M" + std::to_string(machine) + ".DAT"; }

std::string combinationFile(char ballSet, int machine) {
  return "B" + std::string(1, ballSet) + "M" + std::to_string(machine) + ".DAT";
}

std::string dataFilePath(char drive, std::string_view name) { return std::string(1, drive) + ":" + std::string(name); }

}  // namespace vantobel::app
