#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <ctime>

#include "platform/failures.h"
#include "platform/printer_ports.h"

namespace vantobel::platform {

namespace {

// Feeds the job to lp's standard input. SIGPIPE is held back while writing,
// so that an lp that ends early shows as EPIPE, not as the end of the program.
bool feedJob(int pipe, std::string_view job) {
  sigset_t pipeSignal;
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  sigset_t previous;
  ::sigprocmask(SIG_BLOCK, &pipeSignal, &previous);
  bool fed = true;
  while (!job.empty()) {
    const ssize_t n = ::write(pipe, job.data(), job.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      if (errno == EPIPE) {
        const timespec noWait{};
        ::sigtimedwait(&pipeSignal, nullptr, &noWait);
      }
      fed = false;
      break;
    }
    job.remove_prefix(static_cast<std::size_t>(n));
  }
  ::sigprocmask(SIG_SETMASK, &previous, nullptr);
  return fed;
}

}  // namespace

SpoolerPrinterPort::SpoolerPrinterPort(std::string queue) : queue_(std::move(queue)) {}

std::vector<std::string> SpoolerPrinterPort::command() const {
  if (queue_.empty()) return {"lp"};
  return {"lp", "-d", queue_};
}

PrinterWrite SpoolerPrinterPort::write(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t code : bytes) job_ += printedUtf8(code);
  return {bytes.size(), PrinterStatus::Ready};
}

PrinterStatus SpoolerPrinterPort::endJob() {
  if (job_.empty()) return PrinterStatus::Ready;
  const std::vector<std::string> arguments = command();
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int pipe[2];
  if (::pipe2(pipe, O_CLOEXEC) != 0) throw SystemFailure("start", "lp", errno);
  const pid_t child = ::fork();
  if (child < 0) {
    const int error = errno;
    ::close(pipe[0]);
    ::close(pipe[1]);
    throw SystemFailure("start", "lp", error);
  }
  if (child == 0) {
    // lp's own messages would land on the program's screen.
    const int quiet = ::open("/dev/null", O_WRONLY);
    ::dup2(pipe[0], 0);
    if (quiet >= 0) {
      ::dup2(quiet, 1);
      ::dup2(quiet, 2);
    }
    ::signal(SIGPIPE, SIG_DFL);
    ::execvp(argv[0], argv.data());
    ::_exit(127);
  }
  ::close(pipe[0]);
  const bool fed = feedJob(pipe[1], job_);
  ::close(pipe[1]);
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) throw SystemFailure("wait for", "lp", errno);
  }
  if (!fed || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return PrinterStatus::DeviceFault;
  job_.clear();
  return PrinterStatus::Ready;
}

}  // namespace vantobel::platform
