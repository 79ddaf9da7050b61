#include "draws/draw_fields.h"

#include <algorithm>
#include <array>
#include <string>
#include <type_traits>

#include "console/numbers.h"

namespace vantobel::draws {

namespace {

// Two keys read as a number, until it lies from low to high.
std::int16_t readNumberBetween(console::Console& console, std::int64_t low, std::int64_t high) {
  for (;;) {
    const std::int64_t value = console.readKeyNumber(2);
    if (value >= low && value <= high) return static_cast<std::int16_t>(value);
  }
}

void writeLetter(console::Console& console, char letter) {
  console.writeText(std::string(1, letter));
  console.endLine();
}

void writeValue(console::Console& console, std::int16_t value) {
  console.writeNumber(value);
  console.endLine();
}

std::string picture5(std::int64_t value) { return console::formatPicture("#####", value); }
std::string picture4(std::int64_t value) { return console::formatPicture("####", value); }
std::string picture2(std::int64_t value) { return console::formatPicture("##", value); }
std::string picture1(std::int64_t value) { return console::formatPicture("#", value); }
std::string letter(std::int64_t code) { return std::string(1, static_cast<char>(code)); }

template <auto member>
constexpr FieldAccess memberAccess() {
  using Value = std::remove_reference_t<decltype(std::declval<records::DrawRecord&>().*member)>;
  return {[](const records::DrawRecord& draw) { return static_cast<std::int16_t>(draw.*member); },
          [](records::DrawRecord& draw, std::int16_t value) { draw.*member = static_cast<Value>(value); }};
}

template <std::size_t index>
constexpr FieldAccess ballAccess() {
  return {[](const records::DrawRecord& draw) { return draw.balls[index]; },
          [](records::DrawRecord& draw, std::int16_t value) { draw.balls[index] = value; }};
}

constexpr std::array<DrawField, 15> kDrawFields{{
    {DrawFieldName::LineNumber, memberAccess<&records::DrawRecord::lineNumber>(), "Line Number:", 2, 6, Reading::Typed,
     nullptr, false, "", picture5},
    {DrawFieldName::DrawNumber, memberAccess<&records::DrawRecord::drawNumber>(), "Draw Number:", 2, 29, Reading::Typed,
     nullptr, false, "   ", picture4},
    {DrawFieldName::Machine, memberAccess<&records::DrawRecord::machine>(), "Machine:", 2, 51, Reading::Keyed,
     readMachine, false, "    ", picture1},
    {DrawFieldName::BallSet, memberAccess<&records::DrawRecord::ballSet>(), "Ball Set:", 2, 66, Reading::Keyed,
     readBallSet, false, "", letter},
    {DrawFieldName::Month, memberAccess<&records::DrawRecord::month>(), "Month:", 4, 6, Reading::Keyed, readMonth,
     false, "    ", picture2},
    {DrawFieldName::Day, memberAccess<&records::DrawRecord::day>(), "Day:", 4, 29, Reading::Keyed, readDay, false, "/",
     picture2},
    {DrawFieldName::Year, memberAccess<&records::DrawRecord::year>(), "Year:", 4, 51, Reading::Keyed, readYear, false,
     "/", console::formatYear},
    {DrawFieldName::DrawType, memberAccess<&records::DrawRecord::drawType>(), "Draw Type:", 4, 66, Reading::Keyed,
     readDrawType, false, "   ", letter},
    {DrawFieldName::FirstBall, ballAccess<0>(), "First Ball:", 8, 11, Reading::Ball, nullptr, false, "    ", picture2},
    {DrawFieldName::SecondBall, ballAccess<1>(), "Second Ball:", 8, 34, Reading::Ball, nullptr, false, "    ",
     picture2},
    {DrawFieldName::ThirdBall, ballAccess<2>(), "Third Ball:", 8, 57, Reading::Ball, nullptr, true, "    ", picture2},
    {DrawFieldName::FourthBall, ballAccess<3>(), "Fourth Ball:", 10, 11, Reading::Ball, nullptr, false, "    ",
     picture2},
    {DrawFieldName::FifthBall, ballAccess<4>(), "Fifth Ball:", 10, 34, Reading::Ball, nullptr, false, "    ", picture2},
    {DrawFieldName::SixthBall, ballAccess<5>(), "Sixth Ball:", 10, 57, Reading::Ball, nullptr, true, "    ", picture2},
    {DrawFieldName::BonusBall, memberAccess<&records::DrawRecord::bonus>(), "Bonus Ball:", 12, 34, Reading::Ball,
     nullptr, true, "       ", picture2},
}};

constexpr bool inRecordOrder() {
  for (std::size_t i = 0; i < kDrawFields.size(); ++i) {
    if (static_cast<std::size_t>(kDrawFields[i].name) != i) return false;
  }
  return true;
}
static_assert(inRecordOrder(), "drawField finds a field by its place in kDrawFields");

// The balls' positions in enteredBalls: 1 to 6, the bonus ball 7.
int ballNumber(const DrawField& field) {
  return static_cast<int>(field.name) - static_cast<int>(DrawFieldName::FirstBall) + 1;
}

}  // namespace

std::int16_t readMachine(app::Session& session) {
  console::Console& console = session.console;
  std::string key;
  do {
    key = console.readKeys(1);
  } while (key != "1" && key != "2");
  session.lastMachine = static_cast<std::int16_t>(key[0] - '0');
  console.writeText(key);
  console.endLine();
  return session.lastMachine;
}

std::int16_t readBallSet(app::Session& session) {
  session.lastBallSet = session.console.readMenuKey("ABCD");
  writeLetter(session.console, session.lastBallSet);
  return session.lastBallSet;
}

std::int16_t readMonth(app::Session& session) {
  session.lastMonth = readNumberBetween(session.console, 1, 12);
  writeValue(session.console, session.lastMonth);
  return session.lastMonth;
}

std::int16_t readDay(app::Session& session) {
  session.lastDay = readNumberBetween(session.console, 1, 31);
  writeValue(session.console, session.lastDay);
  return session.lastDay;
}

std::int16_t readYear(app::Session& session) {
  // Both keys must be digits: a digit with Enter or a blank, which the other
  // number readers take as that digit, is no year.
  const auto isDigit = [](char key) { return key >= '0' && key <= '9'; };
  std::string keys;
  do {
    keys = session.console.readKeys(2);
  } while (!isDigit(keys[0]) || !isDigit(keys[1]));
  session.lastYear = static_cast<std::int16_t>((keys[0] - '0') * 10 + (keys[1] - '0'));
  session.console.writeText(console::listYear(session.lastYear));
  session.console.endLine();
  return session.lastYear;
}

std::int16_t readDrawType(app::Session& session) {
  session.lastDrawType = session.console.readMenuKey("GT");
  writeLetter(session.console, session.lastDrawType);
  return session.lastDrawType;
}

std::int16_t readBall(app::Session& session, int n) {
  auto& balls = session.enteredBalls;
  for (;;) {
    const std::int16_t value = readNumberBetween(session.console, 1, 49);
    if (std::find(balls.begin(), balls.end(), value) != balls.end()) continue;
    balls[static_cast<std::size_t>(n - 1)] = value;
    return value;
  }
}

std::span<const DrawField> drawFields() { return kDrawFields; }

const DrawField& drawField(DrawFieldName name) { return kDrawFields[static_cast<std::size_t>(name)]; }

std::string fieldText(const DrawField& field, const records::DrawRecord& draw) {
  return field.form(field.access.get(draw));
}

std::int16_t readField(app::Session& session, const DrawField& field, std::string_view prompt, bool questionMark) {
  console::Console& console = session.console;
  if (field.reading == Reading::Typed) return console.promptNumber(prompt, questionMark);
  console.writeText(prompt);
  if (field.reading == Reading::Ball) return readBall(session, ballNumber(field));
  return field.reader(session);
}

}  // namespace vantobel::draws
