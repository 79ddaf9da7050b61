#pragma once

#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/printer_ports.h"

namespace vantobel::bench_support {

// The peak resident memory of the process so far, in megabytes.
inline double peakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes on Linux
}

// The program's own file printer (UTF-8 through the CP437 table, as every
// real report to a file), emptied at the end of each job so that the file
// holds one report and the disk does not fill across iterations.
class ReportFilePrinter : public platform::FilePrinterPort {
 public:
  explicit ReportFilePrinter(std::string path) : FilePrinterPort(path), path_(std::move(path)) {}

  platform::PrinterWrite write(std::span<const platform::PrinterCode> codes) override {
    const platform::PrinterWrite result = FilePrinterPort::write(codes);
    printed_ += static_cast<long>(result.accepted);
    return result;
  }
  platform::PrinterStatus endJob() override {
    const platform::PrinterStatus status = FilePrinterPort::endJob();
    lastJobBytes_ = printed_;
    printed_ = 0;
    if (::truncate(path_.c_str(), 0) != 0) std::abort();
    return status;
  }
  // Printer codes of the last whole report.
  long lastJobBytes() const { return lastJobBytes_; }

 private:
  std::string path_;
  long printed_ = 0;
  long lastJobBytes_ = 0;
};

}  // namespace vantobel::bench_support
