#include "draws/draw_fields.h"

#include <algorithm>
#include <string>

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

char readBallSet(app::Session& session) {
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

char readDrawType(app::Session& session) {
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

}  // namespace vantobel::draws
