#include "testing/capture_printer_port.h"

namespace vantobel::testing {

platform::PrinterWrite CapturePrinterPort::write(std::span<const std::uint8_t> bytes) {
  ++units_;
  std::size_t accepted = bytes.size();
  platform::PrinterStatus status = platform::PrinterStatus::Ready;
  if (const auto fault = faults_.find(units_); fault != faults_.end()) {
    status = fault->second;
    faults_.erase(fault);
    accepted = bytes.size() / 2;
  }
  output_.append(reinterpret_cast<const char*>(bytes.data()), accepted);
  return {accepted, status};
}

}  // namespace vantobel::testing
