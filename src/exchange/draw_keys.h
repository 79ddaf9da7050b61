#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "records/draw_record.h"

namespace vantobel::exchange {

// The date, balls and bonus by which a draw is known, the balls in order.
using DrawKey = std::array<std::int16_t, 10>;

DrawKey keyOf(const records::DrawRecord& draw);

// The keys of the draws an import knows, each with a number (where the draw
// is kept), in one flat table probed in turn, at most half full. A key's
// place mixes all of it, so that no file (every draw on one date, say)
// piles its keys into one long run of places.
class DrawKeys {
 public:
  // Room for this many keys at first; it grows as keys come.
  explicit DrawKeys(std::size_t expected);

  // The number of the key; nothing when it is not known.
  const std::uint32_t* find(const DrawKey& key) const;
  // Adds a key not yet known.
  void insert(const DrawKey& key, std::uint32_t number);

 private:
  struct Entry {
    DrawKey key;
    std::uint32_t number;
  };

  std::size_t placeOf(const DrawKey& key) const;
  void resize(std::size_t size);

  std::vector<std::uint32_t> places_;  // an entry's index + 1, or 0 for a free place
  std::vector<Entry> entries_;
  std::size_t mask_ = 0;
};

}  // namespace vantobel::exchange
