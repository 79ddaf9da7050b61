#include "platform/failures.h"

#include <cstring>

namespace vantobel::platform {

namespace {

std::string describe(const std::string& operation, const std::string& path, int errorCode) {
  std::string text = operation;
  if (!path.empty()) text += " " + path;
  if (errorCode != 0) text += ": " + std::string(std::strerror(errorCode));
  return text;
}

}  // namespace

SystemFailure::SystemFailure(std::string operation, std::string path, int errorCode)
    : std::runtime_error(describe(operation, path, errorCode)),
      operation_(std::move(operation)),
      path_(std::move(path)),
      errorCode_(errorCode) {}

}  // namespace vantobel::platform
