#include "commands/command_files.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace vantobel::commands {

namespace {

// A full history of 32,767 draws is under 3 MB as CSV; a larger input is no
// draw history (/dev/zero, a disk image) and is not read on without end.
constexpr std::size_t kLargestInput = std::size_t{64} << 20;

std::string readAtMost(std::istream& in, const std::string& name) {
  std::string contents;
  char buffer[1 << 16];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    contents.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (contents.size() > kLargestInput) {
      throw CommandFailure(kExitRefused, name + " is larger than 64 MB, more than the data files can hold");
    }
  }
  return contents;
}

}  // namespace

InputFile readInputFile(const std::string& path, CommandIo& io) {
  if (path == "-") return {"<stdin>", readAtMost(io.in, "<stdin>")};
  std::error_code ignored;
  if (std::filesystem::is_directory(path, ignored)) {
    throw CommandFailure(kExitRefused, "cannot read " + path + ": " + std::strerror(EISDIR));
  }
  errno = 0;
  std::ifstream in(path, std::ios::binary);
  std::string contents;
  if (in) contents = readAtMost(in, path);
  if (!in.is_open() || in.bad()) {
    const int error = errno != 0 ? errno : EIO;
    throw CommandFailure(kExitRefused, "cannot read " + path + ": " + std::strerror(error));
  }
  return {path, std::move(contents)};
}

namespace {

class UsageFormatter : public CLI::Formatter {
 public:
  explicit UsageFormatter(std::string usage) : usage_(std::move(usage)) {}
  std::string make_usage(const CLI::App*, std::string) const override { return usage_ + "\n"; }
  std::string make_description(const CLI::App*) const override { return ""; }

 private:
  std::string usage_;
};

}  // namespace

void setUsage(CLI::App& command, std::string usage) {
  command.formatter(std::make_shared<UsageFormatter>(std::move(usage)));
}

std::optional<std::string> dataDirectoryOption(const CLI::App& command) {
  for (const CLI::App* app = &command; app != nullptr; app = app->get_parent()) {
    const CLI::Option* option = app->get_option_no_throw("--data-dir");
    if (option != nullptr && option->count() > 0) return option->as<std::string>();
  }
  return std::nullopt;
}

}  // namespace vantobel::commands
