#include "platform/capture_printer_port.h"

namespace vantobel::platform {

PrinterWrite CapturePrinterPort::write(std::span<const PrinterCode> codes) {
  ++units_;
  std::size_t accepted = codes.size();
  PrinterStatus status = PrinterStatus::Ready;
  if (const auto fault = faults_.find(units_); fault != faults_.end()) {
    status = fault->second;
    faults_.erase(fault);
    accepted = codes.size() / 2;
  }
  for (std::size_t i = 0; i < accepted; ++i) output_ += static_cast<char>(byteOf(codes[i]));
  return {accepted, status};
}

}  // namespace vantobel::platform
