#pragma once

#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace vantobel::platform {

// Turns the bytes a terminal sends into the program's keys (CP437 codes):
// Enter 13, Backspace 8, Tab 9, Esc 27. Escape sequences of cursor and
// function keys are swallowed whole; a UTF-8 character becomes its CP437 code
// or nothing. Knows nothing of time: the terminal calls timeOut() when no
// byte followed a pending Esc soon enough.
class InputDecoder {
 public:
  // Decodes the bytes; finished keys join the queue. Throws Interrupted at
  // Ctrl-C (byte 3).
  void feed(std::span<const std::uint8_t> bytes);
  bool hasKey() const { return !keys_.empty(); }
  std::uint8_t takeKey();
  // True while the bytes so far begin a sequence that more bytes may finish.
  bool waitingForMore() const { return !pending_.empty(); }
  // No more bytes came: a lone Esc is the Esc key, a cut-off sequence is
  // dropped.
  void timeOut();

 private:
  enum class Sequence { None, Escape, Csi, Ss3, LinuxFunction, Utf8 };

  void decodeByte(std::uint8_t byte);
  void startByte(std::uint8_t byte);
  void finishUtf8();
  void reset();

  std::deque<std::uint8_t> keys_;
  std::vector<std::uint8_t> pending_;
  Sequence sequence_ = Sequence::None;
  int utf8Needed_ = 0;
  bool afterEscape_ = false;  // the UTF-8 character was typed with Alt
};

}  // namespace vantobel::platform
