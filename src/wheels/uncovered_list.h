#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vantobel::wheels {

// The ranks of the uncovered sets (or orbits of sets) of a search, in a list
// that takes one away or adds one at once, from which a random one is
// drawn by its place: the last takes the place of one taken away.
class UncoveredList {
 public:
  // Every rank from 0 to count - 1, in order.
  void fillAll(std::size_t count) {
    ranks_.resize(count);
    places_.resize(count);
    for (std::size_t r = 0; r < count; ++r) {
      ranks_[r] = static_cast<std::uint32_t>(r);
      places_[r] = static_cast<std::int32_t>(r);
    }
  }
  void drop(std::uint32_t rank) {
    const std::int32_t place = places_[rank];
    const std::uint32_t last = ranks_.back();
    ranks_[static_cast<std::size_t>(place)] = last;
    places_[last] = place;
    ranks_.pop_back();
    places_[rank] = -1;
  }
  void add(std::uint32_t rank) {
    places_[rank] = static_cast<std::int32_t>(ranks_.size());
    ranks_.push_back(rank);
  }
  // Gives the memory back; the list is empty.
  void release() {
    std::vector<std::uint32_t>().swap(ranks_);
    std::vector<std::int32_t>().swap(places_);
  }

  bool empty() const { return ranks_.empty(); }
  std::size_t size() const { return ranks_.size(); }
  std::uint32_t operator[](std::size_t place) const { return ranks_[place]; }

 private:
  std::vector<std::uint32_t> ranks_;
  std::vector<std::int32_t> places_;  // each rank's place among them, -1 when covered
};

}  // namespace vantobel::wheels
