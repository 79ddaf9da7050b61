#include "platform/input_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/failures.h"

namespace vantobel::platform {
namespace {

struct DecoderCase {
  const char* name;
  std::vector<std::string> chunks;  // bytes as they arrive, one read each
  bool timeOut;                     // no more bytes came in time
  std::vector<int> keys;
};

std::vector<int> decode(const DecoderCase& c) {
  InputDecoder decoder;
  for (const std::string& chunk : c.chunks) {
    decoder.feed(std::span(reinterpret_cast<const std::uint8_t*>(chunk.data()), chunk.size()));
  }
  if (c.timeOut) decoder.timeOut();
  std::vector<int> keys;
  while (decoder.hasKey()) keys.push_back(decoder.takeKey());
  return keys;
}

const DecoderCase kCases[] = {
    {"plain letters", {"aZ7 "}, false, {'a', 'Z', '7', ' '}},
    {"Enter as CR or LF", {"\r", "\n"}, false, {13, 13}},
    {"Backspace as DEL or BS", {"\x7f\x08"}, false, {8, 8}},
    {"Tab", {"\t"}, false, {9}},
    {"other control bytes as their codes", {std::string("\x01\x1a\x00", 3)}, false, {1, 26, 0}},
    {"lone Esc waits for the timeout", {"\x1b"}, false, {}},
    {"lone Esc after the timeout", {"\x1b"}, true, {27}},
    {"Esc Esc is one Esc, then a waiting one", {"\x1b\x1b"}, true, {27, 27}},
    {"Esc then Enter", {"\x1b\r"}, false, {27, 13}},
    {"arrow keys", {"\x1b[A\x1b[B\x1b[C\x1b[D"}, false, {}},
    {"keys with parameters", {"\x1b[1;5C\x1b[15~\x1b[3~"}, false, {}},
    {"application mode and SS3 function keys", {"\x1bOA\x1bOP\x1bO2Q"}, false, {}},
    {"Linux console function keys F1 to F5", {"\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E"}, false, {}},
    {"a sequence between letters", {"x\x1b[1;2Ay"}, false, {'x', 'y'}},
    {"a sequence split across reads", {"\x1b", "[", "2", "4~", "k"}, false, {'k'}},
    {"a cut-off sequence is dropped at the timeout", {"\x1b[1;"}, true, {}},
    {"Alt with a letter", {"\x1bq"}, false, {}},
    {"Alt with an accented letter", {"\x1b\xc3\xa9z"}, false, {'z'}},
    {"UTF-8 letters as CP437 codes", {"\xc3\xa9\xc3\x87"}, false, {130, 128}},
    {"UTF-8 box drawing as CP437 codes", {"\xe2\x95\x94\xe2\x96\x84"}, false, {201, 220}},
    {"no-break space", {"\xc2\xa0"}, false, {255}},
    {"UTF-8 split across reads", {"\xe2", "\x95", "\x94"}, false, {201}},
    {"characters CP437 lacks are ignored", {"\xe2\x82\xac\xf0\x9f\x98\x80!"}, false, {'!'}},
    {"C1 controls are ignored",
     {"\xc2\x9b"
      "A"},
     false,
     {'A'}},
    {"stray continuation bytes are ignored",
     {"\x80\xbf"
      "a"},
     false,
     {'a'}},
    {"bytes that start no character are ignored",
     {"\xc0\x80\xff\xf5"
      "b"},
     false,
     {'b'}},
    {"overlong and surrogate forms are ignored",
     {"\xe0\x80\xaf\xed\xa0\x80"
      "c"},
     false,
     {'c'}},
    {"a broken character gives way to the next byte",
     {"\xc3"
      "a"},
     false,
     {'a'}},
    {"a cut-off character is dropped at the timeout", {"\xe2\x95"}, true, {}},
};

TEST(InputDecoder, DecodesKeysFromTerminalBytes) {
  for (const DecoderCase& c : kCases) EXPECT_EQ(decode(c), c.keys) << c.name;
}

TEST(InputDecoder, WaitsForMoreOnlyInsideASequence) {
  InputDecoder decoder;
  const auto feed = [&](std::string_view bytes) {
    decoder.feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
  };
  feed("a");
  EXPECT_FALSE(decoder.waitingForMore());
  feed("\x1b");
  EXPECT_TRUE(decoder.waitingForMore());
  feed("[1");
  EXPECT_TRUE(decoder.waitingForMore());
  feed("~");
  EXPECT_FALSE(decoder.waitingForMore());
  feed("\xe2");
  EXPECT_TRUE(decoder.waitingForMore());
}

TEST(InputDecoder, CtrlCInterruptsWhereverItComes) {
  for (const std::string bytes : {"\x03", "ab\x03", "\x1b\x03", "\x1b[1\x03", "\xe2\x03"}) {
    InputDecoder decoder;
    EXPECT_THROW(decoder.feed(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size())),
                 Interrupted)
        << bytes;
  }
}

}  // namespace
}  // namespace vantobel::platform
