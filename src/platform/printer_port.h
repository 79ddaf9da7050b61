#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vantobel::platform {

// The two printer faults the program recovers from; the codes are the
// failure kinds the recovery tells apart.
enum class PrinterStatus { Ready = 0, DeviceFault = 25, OutOfPaper = 27 };

struct PrinterWrite {
  std::size_t accepted = 0;  // leading bytes the printer took
  PrinterStatus status = PrinterStatus::Ready;
};

// The printer on the first parallel port. Bytes are CP437 codes with carriage
// return, line feed and form feed. Any failure other than the two faults
// throws SystemFailure.
class PrinterPort {
 public:
  virtual ~PrinterPort() = default;

  // Sends one output unit. A fault may come after part of the unit was taken.
  virtual PrinterWrite write(std::span<const std::uint8_t> bytes) = 0;
  // Called when the operation that printed returns (a print spooler gets one
  // job per report). A fault means the job is kept and is tried again after
  // the recovery.
  virtual PrinterStatus endJob() { return PrinterStatus::Ready; }
  virtual std::string deviceName() const { return "LPT1"; }
};

}  // namespace vantobel::platform
