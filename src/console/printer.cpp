#include "console/printer.h"

#include <algorithm>
#include <cerrno>
#include <span>

#include "console/numbers.h"
#include "platform/failures.h"

namespace vantobel::console {

namespace {

constexpr std::uint8_t kCarriageReturn = 13;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kFormFeed = 12;
constexpr std::uint8_t kBackspace = 8;

}  // namespace

void Printer::sendByte(std::uint8_t byte) {
  pending_.push_back(byte);
  printedSinceJob_ = true;
  if (byte >= 32) {
    if (++column_ == kWidth) {
      pending_.push_back(kCarriageReturn);
      pending_.push_back(kLineFeed);
      column_ = 0;
    }
  } else if (byte == kCarriageReturn) {
    column_ = 0;
  } else if (byte == kBackspace && column_ > 0) {
    --column_;
  }
  if (pending_.size() >= kUnitSize) flush();
}

void Printer::send(std::string_view bytes) {
  while (!bytes.empty()) {
    // A run of printing characters up to the end of the line goes in at
    // once; anything else goes byte by byte.
    std::size_t run = 0;
    const auto room = static_cast<std::size_t>(kWidth - column_ - 1);
    while (run < bytes.size() && run < room && static_cast<std::uint8_t>(bytes[run]) >= 32) ++run;
    if (run == 0) {
      sendByte(static_cast<std::uint8_t>(bytes.front()));
      bytes.remove_prefix(1);
      continue;
    }
    pending_.insert(pending_.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(run));
    column_ += static_cast<int>(run);
    printedSinceJob_ = true;
    bytes.remove_prefix(run);
    if (pending_.size() >= kUnitSize) flush();
  }
}

void Printer::writeText(std::string_view text) {
  if (column_ > 0 && static_cast<int>(text.size()) > kWidth - column_) endLine();
  send(text);
}

void Printer::writeNumber(std::int64_t n) { writeText(listNumber(n)); }

void Printer::writePicture(std::string_view picture, std::int64_t n) { send(formatPicture(picture, n)); }

void Printer::endLine() {
  sendByte(kCarriageReturn);
  sendByte(kLineFeed);
}

void Printer::formFeed() {
  sendByte(kFormFeed);
  endLine();
}

void Printer::flush() {
  if (flushing_) return;
  flushing_ = true;
  struct Guard {
    bool& flag;
    ~Guard() { flag = false; }
  } guard{flushing_};
  std::size_t sent = 0;
  try {
    while (sent < pending_.size()) {
      const platform::PrinterWrite result = port_.write(std::span(pending_).subspan(sent));
      sent += std::min(result.accepted, pending_.size() - sent);
      if (result.status == platform::PrinterStatus::Ready) continue;
      if (!faultHandler_) throw platform::SystemFailure("print", port_.deviceName(), EIO);
      faultHandler_(result.status);
    }
  } catch (...) {
    pending_.erase(pending_.begin(), pending_.begin() + static_cast<std::ptrdiff_t>(sent));
    throw;
  }
  pending_.clear();
}

void Printer::endJob() {
  flush();
  if (!printedSinceJob_) return;
  for (;;) {
    const platform::PrinterStatus status = port_.endJob();
    if (status == platform::PrinterStatus::Ready) break;
    if (!faultHandler_) throw platform::SystemFailure("print", port_.deviceName(), EIO);
    faultHandler_(status);
  }
  printedSinceJob_ = false;
}

}  // namespace vantobel::console
