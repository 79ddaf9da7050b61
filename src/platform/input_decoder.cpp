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

bool InputDecoder::waitingForMore() const {
  return sequence_ == Sequence::Escape || sequence_ == Sequence::LateSs3 || sequence_ == Sequence::Utf8;
}

void InputDecoder::timeOut() {
  switch (sequence_) {
    case Sequence::Escape:
      // The Esc key is not kept waiting; a [ or O that still follows is
      // taken as the rest of a key that came in pieces.
      keys_.push_back(kEscape);
      reset();
      sequence_ = Sequence::AfterLateEsc;
      return;
    case Sequence::LateSs3:
      // Typed by a person: the O and what followed it are keys.
      keys_.insert(keys_.end(), held_.begin(), held_.end());
      reset();
      return;
    case Sequence::Utf8:
      reset();
      return;
    default:
      return;
  }
}

void InputDecoder::reset() {
  utf8_.clear();
  held_.clear();
  sequenceBytes_ = 0;
  sequence_ = Sequence::None;
  utf8Needed_ = 0;
  altCharacter_ = false;
}

void InputDecoder::decodeByte(std::uint8_t byte) {
  switch (sequence_) {
    case Sequence::None:
      startByte(byte);
      return;
    case Sequence::Escape:
      afterEscape(byte, false);
      return;
    case Sequence::AfterLateEsc:
      afterEscape(byte, true);
      return;
    case Sequence::Csi:
    case Sequence::LinuxFunction:
    case Sequence::Ss3:
    case Sequence::LateSs3:
      inSequence(byte);
      return;
    case Sequence::Utf8:
      if (!isContinuation(byte)) {
        reset();
        startByte(byte);
        return;
      }
      utf8_.push_back(byte);
      if (--utf8Needed_ == 0) finishUtf8();
      return;
  }
}

// `late`: the Esc came so long before that it was given as the Esc key.
void InputDecoder::afterEscape(std::uint8_t byte, bool late) {
  // [ is no key of the program: however late, it begins a sequence.
  if (byte == '[') {
    reset();
    sequence_ = Sequence::Csi;
    sequenceBytes_ = 2;
    return;
  }
  // O is a key of the transfer menus: after a late Esc it begins a sequence
  // only if the rest comes with it.
  if (byte == 'O') {
    reset();
    sequence_ = late ? Sequence::LateSs3 : Sequence::Ss3;
    sequenceBytes_ = 2;
    if (late) held_.push_back(byte);
    return;
  }
  reset();
  if (late) {
    startByte(byte);
  } else if (byte == kEscape || byte < 0x20) {
    // The Esc key itself, then whatever key came next.
    keys_.push_back(kEscape);
    startByte(byte);
  } else if (continuationsAfter(byte) > 0) {
    // Alt with a non-ASCII character: swallowed with it.
    startByte(byte);
    altCharacter_ = true;
  }
  // Otherwise Alt with a key: a two-byte sequence, ignored.
}

void InputDecoder::inSequence(std::uint8_t byte) {
  if (sequence_ == Sequence::LinuxFunction) {
    // The Linux console sends F1 to F5 as Esc [ [ and a letter.
    reset();
    if (!isFinalByte(byte)) startByte(byte);
    return;
  }
  if (sequence_ == Sequence::Csi && byte == '[' && sequenceBytes_ == 2) {
    sequence_ = Sequence::LinuxFunction;
    ++sequenceBytes_;
    return;
  }
  if (isFinalByte(byte)) {
    reset();
    return;
  }
  if (isParameterOrIntermediate(byte)) {
    if (sequence_ == Sequence::LateSs3) {
      held_.push_back(byte);
      if (held_.size() <= kMaxHeldBytes) return;
      timeOut();
      return;
    }
    if (++sequenceBytes_ > kMaxSequenceBytes) reset();
    return;
  }
  // Not part of a sequence after all: drop what came before (a late O and
  // its followers were keys), then read the byte afresh.
  if (sequence_ == Sequence::LateSs3) keys_.insert(keys_.end(), held_.begin(), held_.end());
  reset();
  startByte(byte);
}

void InputDecoder::startByte(std::uint8_t byte) {
  if (byte == kEscape) {
    sequence_ = Sequence::Escape;
  } else if (byte == kLineFeed || byte == kEnter) {
    keys_.push_back(kEnter);
  } else if (byte == kDelete || byte == kBackspace) {
    keys_.push_back(kBackspace);
  } else if (byte < 0x80) {
    keys_.push_back(byte);
  } else if (const int needed = continuationsAfter(byte); needed > 0) {
    sequence_ = Sequence::Utf8;
    utf8Needed_ = needed;
    utf8_.push_back(byte);
  }
  // Any other byte cannot begin a character and is ignored.
}

void InputDecoder::finishUtf8() {
  const std::uint8_t lead = utf8_.front();
  const int continuations = static_cast<int>(utf8_.size()) - 1;
  char32_t codePoint = lead & (0x3F >> continuations);
  for (std::size_t i = 1; i < utf8_.size(); ++i) codePoint = (codePoint << 6) | (utf8_[i] & 0x3F);
  const bool alt = altCharacter_;
  reset();
  // Overlong forms and surrogates are not characters.
  const bool overlong = (continuations == 2 && codePoint < 0x800) || (continuations == 3 && codePoint < 0x10000);
  if (alt || overlong || (codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) return;
  if (const auto code = unicodeToCp437(codePoint)) keys_.push_back(*code);
}

}  // namespace vantobel::platform
