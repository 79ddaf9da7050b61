#include "exchange/draw_keys.h"

#include <algorithm>
#include <bit>

namespace vantobel::exchange {

DrawKey keyOf(const records::DrawRecord& draw) {
  DrawKey key{draw.year, draw.month, draw.day};
  std::array<std::int16_t, 6> balls = draw.balls;
  std::sort(balls.begin(), balls.end());
  std::copy(balls.begin(), balls.end(), key.begin() + 3);
  key[9] = draw.bonus;
  return key;
}

DrawKeys::DrawKeys(std::size_t expected) {
  entries_.reserve(expected);
  resize(std::bit_ceil(std::max<std::size_t>(2 * expected, 64)));
}

void DrawKeys::resize(std::size_t size) {
  places_.assign(size, 0);
  mask_ = size - 1;
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    std::size_t place = placeOf(entries_[i].key);
    while (places_[place] != 0) place = (place + 1) & mask_;
    places_[place] = static_cast<std::uint32_t>(i + 1);
  }
}

std::size_t DrawKeys::placeOf(const DrawKey& key) const {
  // The whole key mixed: many draws of one date (or of one damaged date)
  // spread as widely as draws of many.
  std::uint64_t mix = 0;
  for (const std::int16_t part : key) mix = (mix + static_cast<std::uint16_t>(part)) * 0x9E3779B97F4A7C15u;
  return static_cast<std::size_t>(mix >> 32) & mask_;
}

const std::uint32_t* DrawKeys::find(const DrawKey& key) const {
  for (std::size_t place = placeOf(key);; place = (place + 1) & mask_) {
    if (places_[place] == 0) return nullptr;
    const Entry& entry = entries_[places_[place] - 1];
    if (entry.key == key) return &entry.number;
  }
}

void DrawKeys::insert(const DrawKey& key, std::uint32_t number) {
  // At most half full, so that a probe ends soon.
  if (2 * (entries_.size() + 1) > places_.size()) resize(2 * places_.size());
  std::size_t place = placeOf(key);
  while (places_[place] != 0) place = (place + 1) & mask_;
  entries_.push_back({key, number});
  places_[place] = static_cast<std::uint32_t>(entries_.size());
}

}  // namespace vantobel::exchange
