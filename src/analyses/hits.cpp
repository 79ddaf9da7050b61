#include "analyses/hits.h"

#include <array>
#include <string>
#include <string_view>

namespace vantobel::analyses {

namespace {

struct BarForm {
  char filler;
  int length;
  std::string_view label;
};

// By hit count; 7 stands for five hits and the bonus ball.
constexpr std::array<BarForm, 8> kHitBars{{
    {' ', 0, ""},
    {' ', 3, "1 Hit"},
    {' ', 12, "2 Hits"},
    {'_', 22, "3 Hits"},
    {'.', 32, "4 Hits"},
    {'*', 42, "5 Hits"},
    {'$', 64, "6 Hits"},
    {'+', 52, "5 Hits +"},
}};

// The bars of kHitBars as texts, made once: a trace prints one for every draw.
const std::array<std::string, kHitBars.size()>& barTexts() {
  static const std::array<std::string, kHitBars.size()> texts = [] {
    std::array<std::string, kHitBars.size()> made;
    for (std::size_t count = 0; count < kHitBars.size(); ++count) {
      const BarForm& bar = kHitBars[count];
      made[count] = std::string(static_cast<std::size_t>(bar.length), bar.filler) + std::string(bar.label);
    }
    return made;
  }();
  return texts;
}

}  // namespace

std::int16_t countPickHits(const records::PickRecord& pick, const records::DrawRecord& draw) {
  int count = 0;
  for (const std::int16_t number : pick.numbers) {
    for (const std::int16_t ball : draw.balls) {
      if (number == ball) ++count;
    }
  }
  if (count == 5) {
    for (const std::int16_t number : pick.numbers) {
      if (number == draw.bonus) count += 2;
    }
  }
  return static_cast<std::int16_t>(count);
}

std::optional<std::string_view> hitBar(int count) {
  if (count < 0 || count >= static_cast<int>(kHitBars.size())) return std::nullopt;
  return barTexts()[static_cast<std::size_t>(count)];
}

void printHitBar(console::Printer& printer, int count) {
  const std::optional<std::string_view> bar = hitBar(count);
  if (!bar) return;
  printer.writeText(*bar);
  printer.endLine();
}

}  // namespace vantobel::analyses
