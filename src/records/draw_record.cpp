#include "records/draw_record.h"

#include "records/little_endian.h"

namespace vantobel::records {

namespace {

constexpr int kLineNumber = 0;
constexpr int kDrawNumber = 2;
constexpr int kMachine = 4;
constexpr int kBallSet = 6;
constexpr int kMonth = 7;
constexpr int kDay = 9;
constexpr int kYear = 11;
constexpr int kDrawType = 13;
constexpr int kBalls = kDrawNumbersOffset;
constexpr int kBonus = kDrawNumbersOffset + 2 * 6;

}  // namespace

DrawBytes encodeDraw(const DrawRecord& draw) {
  DrawBytes bytes{};
  storeInt16(&bytes[kLineNumber], draw.lineNumber);
  storeInt16(&bytes[kDrawNumber], draw.drawNumber);
  storeInt16(&bytes[kMachine], draw.machine);
  bytes[kBallSet] = static_cast<std::uint8_t>(draw.ballSet);
  storeInt16(&bytes[kMonth], draw.month);
  storeInt16(&bytes[kDay], draw.day);
  storeInt16(&bytes[kYear], draw.year);
  bytes[kDrawType] = static_cast<std::uint8_t>(draw.drawType);
  for (int i = 0; i < 6; ++i) storeInt16(&bytes[kBalls + 2 * i], draw.balls[i]);
  storeInt16(&bytes[kBonus], draw.bonus);
  return bytes;
}

DrawRecord decodeDraw(std::span<const std::uint8_t, kDrawRecordLength> bytes) {
  DrawRecord draw;
  draw.lineNumber = loadInt16(&bytes[kLineNumber]);
  draw.drawNumber = loadInt16(&bytes[kDrawNumber]);
  draw.machine = loadInt16(&bytes[kMachine]);
  draw.ballSet = static_cast<char>(bytes[kBallSet]);
  draw.month = loadInt16(&bytes[kMonth]);
  draw.day = loadInt16(&bytes[kDay]);
  draw.year = loadInt16(&bytes[kYear]);
  draw.drawType = static_cast<char>(bytes[kDrawType]);
  for (int i = 0; i < 6; ++i) draw.balls[i] = loadInt16(&bytes[kBalls + 2 * i]);
  draw.bonus = loadInt16(&bytes[kBonus]);
  return draw;
}

}  // namespace vantobel::records
