#include "platform/printer_ports.h"

#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/cp437.h"
#include "platform/failures.h"

namespace vantobel::platform {

namespace {

constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kFormFeed = 12;
constexpr std::uint8_t kCarriageReturn = 13;

}  // namespace

std::optional<PrinterStatus> printerFaultOf(int errorCode) {
  switch (errorCode) {
    case ENOENT:
    case EACCES:
    case EIO:
    case ENXIO:
    case EPIPE:
    case ENODEV:  // a USB printer that was unplugged
      return PrinterStatus::DeviceFault;
    case ENOSPC:
    case EDQUOT:
      return PrinterStatus::OutOfPaper;
    default:
      return std::nullopt;
  }
}

std::string_view printedUtf8(std::uint8_t code) {
  static constexpr char kControls[] = {kLineFeed, kFormFeed, kCarriageReturn};
  if (code == kLineFeed) return {&kControls[0], 1};
  if (code == kFormFeed) return {&kControls[1], 1};
  if (code == kCarriageReturn) return {&kControls[2], 1};
  return cp437ToUtf8(code);
}

PrinterChannel::PrinterChannel(std::string path, int openFlags, WriteCall write)
    : path_(std::move(path)), openFlags_(openFlags), write_(std::move(write)) {}

PrinterChannel::~PrinterChannel() { close(); }

void PrinterChannel::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

PrinterStatus PrinterChannel::fault(const char* operation, int errorCode) {
  close();
  if (const auto status = printerFaultOf(errorCode)) return *status;
  throw SystemFailure(operation, path_, errorCode);
}

PrinterStatus PrinterChannel::open() {
  if (fd_ >= 0) return PrinterStatus::Ready;
  int fd;
  do fd = ::open(path_.c_str(), openFlags_ | O_WRONLY | O_CLOEXEC | O_NOCTTY, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return fault("open the printer", errno);
  fd_ = fd;
  return PrinterStatus::Ready;
}

PrinterWrite PrinterChannel::writeAll(std::string_view bytes) {
  std::size_t done = 0;
  if (const PrinterStatus status = open(); status != PrinterStatus::Ready) return {0, status};
  while (done < bytes.size()) {
    const ssize_t n = write_(fd_, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return {done, fault("print to", errno)};
    }
    // A write that takes nothing will not take more on the next try.
    if (n == 0) return {done, fault("print to", EIO)};
    done += static_cast<std::size_t>(n);
  }
  return {done, PrinterStatus::Ready};
}

FilePrinterPort::FilePrinterPort(std::string path, WriteCall write)
    : channel_(std::move(path), O_APPEND | O_CREAT, std::move(write)) {}

PrinterStatus FilePrinterPort::sendCarry() {
  if (carry_.empty()) return PrinterStatus::Ready;
  const PrinterWrite sent = channel_.writeAll(carry_);
  carry_.erase(0, sent.accepted);
  return sent.status;
}

PrinterWrite FilePrinterPort::write(std::span<const std::uint8_t> bytes) {
  if (const PrinterStatus status = sendCarry(); status != PrinterStatus::Ready) return {0, status};
  std::string text;
  text.reserve(bytes.size() + bytes.size() / 4);
  for (const std::uint8_t code : bytes) text += printedUtf8(code);
  const PrinterWrite sent = channel_.writeAll(text);
  if (sent.status == PrinterStatus::Ready) return {bytes.size(), PrinterStatus::Ready};
  // Whole characters written count as taken; a character cut in two counts
  // too, and the rest of its text goes out before anything else.
  std::size_t taken = 0;
  std::size_t end = 0;
  while (taken < bytes.size()) {
    const std::size_t start = end;
    end += printedUtf8(bytes[taken]).size();
    if (end <= sent.accepted) {
      ++taken;
      continue;
    }
    if (sent.accepted > start) {
      carry_ = text.substr(sent.accepted, end - sent.accepted);
      ++taken;
    }
    break;
  }
  return {taken, sent.status};
}

PrinterStatus FilePrinterPort::endJob() { return sendCarry(); }

DevicePrinterPort::DevicePrinterPort(std::string path, WriteCall write)
    : channel_(std::move(path), 0, std::move(write)) {}

PrinterWrite DevicePrinterPort::write(std::span<const std::uint8_t> bytes) {
  if (const PrinterStatus status = channel_.open(); status != PrinterStatus::Ready) return {0, status};
  int status = 0;
  if (::ioctl(channel_.fd(), LPGETSTATUS, &status) == 0) {
    if (status & LP_POUTPA) return {0, PrinterStatus::OutOfPaper};
    if (!(status & LP_PSELECD) || !(status & LP_PERRORP)) return {0, PrinterStatus::DeviceFault};
  } else if (errno != ENOTTY && errno != EINVAL && errno != ENOSYS) {
    // A device that cannot tell its status is simply written to.
    return {0, channel_.fault("ask the status of the printer", errno)};
  }
  return channel_.writeAll(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::unique_ptr<PrinterPort> makePrinterPort(std::string_view target, const std::string& dataDirectory) {
  if (target.empty()) return std::make_unique<FilePrinterPort>(dataDirectory + "/LPT1.TXT");
  if (target == "lp") return std::make_unique<SpoolerPrinterPort>("");
  if (target.starts_with("lp:")) return std::make_unique<SpoolerPrinterPort>(std::string(target.substr(3)));
  const std::string path(target);
  struct stat status {};
  if (target.starts_with("/dev/") || (::stat(path.c_str(), &status) == 0 && S_ISCHR(status.st_mode))) {
    return std::make_unique<DevicePrinterPort>(path);
  }
  return std::make_unique<FilePrinterPort>(path);
}

}  // namespace vantobel::platform
