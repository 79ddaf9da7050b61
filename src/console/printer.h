#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer_port.h"

namespace vantobel::console {

// The line printer: 80 columns, its own column count, the fit rule and the
// automatic line end after column 80. Texts are characters only, each one
// column; line ends and form feeds come from endLine and formFeed alone. Output is buffered in units and handed
// to the port; a unit that meets a fault is completed after recovery, never
// repeated from its start.
class Printer {
 public:
  static constexpr int kWidth = 80;
  static constexpr std::size_t kUnitSize = 4096;

  explicit Printer(platform::PrinterPort& port) : port_(port) {}

  // Called with the fault when the printer is off or out of paper; when it
  // returns, the output that failed is sent again.
  void setFaultHandler(std::function<void(platform::PrinterStatus)> handler) { faultHandler_ = std::move(handler); }

  // A text item, with the fit rule.
  void writeText(std::string_view text);
  // A number in listNumber form, with the fit rule.
  void writeNumber(std::int64_t n);
  // A number through a picture; not tested for fit.
  void writePicture(std::string_view picture, std::int64_t n);
  void endLine();
  void formFeed();

  int column() const { return column_; }
  // Hands every buffered byte to the port.
  void flush();
  // Flushes, then ends the print job if anything was printed since the last;
  // a job the port cannot hand on goes through the fault recovery and again.
  void endJob();
  // Drops what is still buffered (the program is ending after a failure).
  void discard() { pending_.clear(); }

 private:
  void send(std::string_view text);
  void sendControl(platform::PrinterCode control);

  platform::PrinterPort& port_;
  std::function<void(platform::PrinterStatus)> faultHandler_;
  std::vector<platform::PrinterCode> pending_;
  int column_ = 0;
  bool flushing_ = false;
  bool printedSinceJob_ = false;
};

}  // namespace vantobel::console
