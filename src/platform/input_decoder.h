#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <vector>

namespace vantobel::platform {

// Turns the bytes a terminal sends into the program's keys (CP437 codes):
// Enter 13, Backspace 8, Tab 9, Esc 27. Escape sequences of cursor and
// function keys are swallowed whole, however slowly their bytes come; a UTF-8
// character becomes its CP437 code or nothing. Knows nothing of time: the
// terminal calls timeOut() when no byte followed soon enough (kKeyGap) while
// waitingForMore() says a timeout would decide what the bytes mean.
class InputDecoder {
 public:
  // Longer than any gap inside one key's bytes from a nearby terminal, shorter
  // than a person can type two keys.
  static constexpr std::chrono::milliseconds kKeyGap{50};
  // A CSI sequence is swallowed up to its final byte, but no further than
  // this: a stream that never ends lets keys through again.
  static constexpr std::size_t kMaxSequenceBytes = std::size_t{1} << 20;

  // Decodes the bytes; finished keys join the queue. Throws Interrupted at
  // Ctrl-C (byte 3).
  void feed(std::span<const std::uint8_t> bytes);
  bool hasKey() const { return !keys_.empty(); }
  std::uint8_t takeKey();
  // Drops the finished keys not yet taken; a sequence under way goes on.
  void discardKeys() { keys_.clear(); }
  // True while a timeout would change what the bytes so far mean: a lone
  // Esc, an O after a late Esc, a part of a UTF-8 character.
  bool waitingForMore() const;
  // No more bytes came in time: a lone Esc is the Esc key, an O after a late
  // Esc is the O key, a cut-off character is dropped.
  void timeOut();

 private:
  static constexpr std::size_t kMaxHeldBytes = 8;

  enum class Sequence {
    None,
    Escape,         // Esc, nothing yet after it
    AfterLateEsc,   // the Esc key was given; a [ or O may still follow
    Csi,            // Esc [ and its parameters, waiting for the final byte
    LinuxFunction,  // Esc [ [, waiting for its letter
    Ss3,            // Esc O, waiting for the final byte
    LateSs3,        // a late O: a sequence only if its final byte comes soon
    Utf8,
  };

  void decodeByte(std::uint8_t byte);
  void afterEscape(std::uint8_t byte, bool late);
  void inSequence(std::uint8_t byte);
  void startByte(std::uint8_t byte);
  void finishUtf8();
  void reset();

  std::deque<std::uint8_t> keys_;
  std::vector<std::uint8_t> utf8_;
  std::vector<std::uint8_t> held_;  // a late O and its parameters, keys if no final byte comes
  std::size_t sequenceBytes_ = 0;
  Sequence sequence_ = Sequence::None;
  int utf8Needed_ = 0;
  bool altCharacter_ = false;  // the UTF-8 character was typed with Alt
};

}  // namespace vantobel::platform
