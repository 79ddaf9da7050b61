#pragma once

#include <sys/types.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer_port.h"

namespace vantobel::platform {

// The printer fault that a failed open or write stands for: a target that
// cannot be reached or written is a device fault, a full disk is out of
// paper. Any other error has none and ends the program.
std::optional<PrinterStatus> printerFaultOf(int errorCode);

// The write(2) call, replaceable so that tests can make a write stop part of
// the way with an error.
using WriteCall = std::function<ssize_t(int fd, const void* bytes, std::size_t count)>;

// A file or device opened for printing at its first use, and again after a
// fault.
class PrinterChannel {
 public:
  PrinterChannel(std::string path, int openFlags, WriteCall write);
  ~PrinterChannel();
  PrinterChannel(const PrinterChannel&) = delete;
  PrinterChannel& operator=(const PrinterChannel&) = delete;

  // Opens the target if it is not open; the fault when it cannot be.
  PrinterStatus open();
  void close();
  int fd() const { return fd_; }
  // Writes the bytes, all of them unless a fault stops it; the channel is
  // closed after a fault.
  PrinterWrite writeAll(std::string_view bytes);
  // The fault for an error number, closing the channel; throws SystemFailure
  // when the error is no printer fault.
  PrinterStatus fault(const char* operation, int errorCode);

 private:
  std::string path_;
  int openFlags_;
  WriteCall write_;
  int fd_ = -1;
};

// Printing into a file, appended, as UTF-8 through the screen's CP437 table
// with carriage return, line feed and form feed kept as they are.
class FilePrinterPort : public PrinterPort {
 public:
  explicit FilePrinterPort(std::string path, WriteCall write = ::write);
  PrinterWrite write(std::span<const std::uint8_t> bytes) override;
  PrinterStatus endJob() override;

 private:
  // Sends what is left of a character that a fault cut in two.
  PrinterStatus sendCarry();

  PrinterChannel channel_;
  std::string carry_;
};

// Printing to a printer device such as /dev/usb/lp0: raw bytes, with the
// printer's status asked before each output unit.
class DevicePrinterPort : public PrinterPort {
 public:
  explicit DevicePrinterPort(std::string path, WriteCall write = ::write);
  PrinterWrite write(std::span<const std::uint8_t> bytes) override;

 private:
  PrinterChannel channel_;
};

// Printing through the CUPS command lp: each report is collected and handed
// to lp as one job when the operation that printed it returns.
class SpoolerPrinterPort : public PrinterPort {
 public:
  // An empty queue is the default destination.
  explicit SpoolerPrinterPort(std::string queue);
  PrinterWrite write(std::span<const std::uint8_t> bytes) override;
  PrinterStatus endJob() override;
  // The lp command and its arguments.
  std::vector<std::string> command() const;

 private:
  std::string queue_;
  std::string job_;
};

// The printer of a --printer target: "" for LPT1.TXT in the data folder,
// "lp" or "lp:QUEUE" for CUPS, a path under /dev/ or of a character device
// for a printer device, any other path for a file.
std::unique_ptr<PrinterPort> makePrinterPort(std::string_view target, const std::string& dataDirectory);

// A CP437 printer byte as it goes into a file: CR, LF and FF as they are,
// every other code as its UTF-8 text.
std::string_view printedUtf8(std::uint8_t code);

}  // namespace vantobel::platform
