#include "platform/input_decoder.h"

#include "platform/cp437.h"
#include "platform/failures.h"

namespace vantobel::platform {

namespace {

constexpr std::uint8_t kCtrlC = 3;
constexpr std::uint8_t kBackspace = 8;
constexpr std::uint8_t kLineFeed = 10;
constexpr std::uint8_t kEnter = 13;
constexpr std::uint8_t kEscape = 27;
constexpr std::uint8_t kDelete = 127;

bool isFinalByte(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool isParameterOrIntermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool isContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

// The number of continuation bytes after a UTF-8 lead byte; -1 for a byte
// that cannot start a character.
int continuationsAfter(std::uint8_t lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 1;
  if (lead >= 0xE0 && lead <= 0xEF) return 2;
  if (lead >= 0xF0 && lead <= 0xF4) return 3;
  return -1;
}

}  // namespace

void InputDecoder::feed(std::span<const std::uint8_t> bytes) {
  for (const std::uint8_t byte : bytes) {
    if (byte == kCtrlC) {
      reset();
      throw Interrupted();
    }
    decodeByte(byte);
  }
}

std::uint8_t InputDecoder::takeKey() {
  const std::uint8_t key = keys_.front();
  keys_.pop_front();
  return key;
}

void InputDecoder::timeOut() {
  if (sequence_ == Sequence::Escape) keys_.push_back(kEscape);
  reset();
}

void InputDecoder::reset() {
  pending_.clear();
  sequence_ = Sequence::None;
  utf8Needed_ = 0;
  afterEscape_ = false;
}

void InputDecoder::decodeByte(std::uint8_t byte) {
  switch (sequence_) {
    case Sequence::None:
      startByte(byte);
      return;
    case Sequence::Escape:
      if (byte == '[') {
        sequence_ = Sequence::Csi;
        pending_.push_back(byte);
      } else if (byte == 'O') {
        sequence_ = Sequence::Ss3;
        pending_.push_back(byte);
      } else if (byte == kEscape || byte < 0x20) {
        // The Esc key itself, then whatever key came next.
        keys_.push_back(kEscape);
        reset();
        startByte(byte);
      } else if (continuationsAfter(byte) > 0) {
        // Alt with a non-ASCII character: swallowed with it.
        reset();
        startByte(byte);
        afterEscape_ = true;
      } else {
        // Alt with a key: a two-byte sequence, ignored.
        reset();
      }
      return;
    case Sequence::Csi:
    case Sequence::Ss3:
      if (sequence_ == Sequence::Csi && byte == '[' && pending_.size() == 2) {
        // The Linux console sends F1 to F5 as Esc [ [ and a letter.
        sequence_ = Sequence::LinuxFunction;
        pending_.push_back(byte);
      } else if (isFinalByte(byte)) {
        reset();
      } else if (isParameterOrIntermediate(byte)) {
        pending_.push_back(byte);
      } else {
        // Not part of a sequence after all: drop what came before.
        reset();
        startByte(byte);
      }
      return;
    case Sequence::LinuxFunction:
      reset();
      if (!isFinalByte(byte)) startByte(byte);
      return;
    case Sequence::Utf8:
      if (!isContinuation(byte)) {
        reset();
        startByte(byte);
        return;
      }
      pending_.push_back(byte);
      if (--utf8Needed_ == 0) finishUtf8();
      return;
  }
}

void InputDecoder::startByte(std::uint8_t byte) {
  if (byte == kEscape) {
    sequence_ = Sequence::Escape;
    pending_.push_back(byte);
  } else if (byte == kLineFeed || byte == kEnter) {
    keys_.push_back(kEnter);
  } else if (byte == kDelete || byte == kBackspace) {
    keys_.push_back(kBackspace);
  } else if (byte < 0x80) {
    keys_.push_back(byte);
  } else if (const int needed = continuationsAfter(byte); needed > 0) {
    sequence_ = Sequence::Utf8;
    utf8Needed_ = needed;
    pending_.push_back(byte);
  }
  // Any other byte cannot begin a character and is ignored.
}

void InputDecoder::finishUtf8() {
  const std::uint8_t lead = pending_.front();
  const int continuations = static_cast<int>(pending_.size()) - 1;
  char32_t codePoint = lead & (0x3F >> continuations);
  for (std::size_t i = 1; i < pending_.size(); ++i) codePoint = (codePoint << 6) | (pending_[i] & 0x3F);
  const bool alt = afterEscape_;
  reset();
  // Overlong forms and surrogates are not characters.
  const bool overlong = (continuations == 2 && codePoint < 0x800) || (continuations == 3 && codePoint < 0x10000);
  if (alt || overlong || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) return;
  if (const auto code = unicodeToCp437(codePoint)) keys_.push_back(*code);
}

}  // namespace vantobel::platform
