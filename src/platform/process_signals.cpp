#include "platform/process_signals.h"

#include <csignal>

namespace vantobel::platform {

void ignoreWriteSignals() {
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace vantobel::platform
