#pragma once

#include <cstdint>

namespace vantobel::records {

namespace detail {
struct BinomialTable {
  std::uint64_t values[65][65]{};
  constexpr BinomialTable() {
    for (int n = 0; n <= 64; ++n) {
      values[n][0] = 1;
      for (int k = 1; k <= n; ++k) values[n][k] = values[n - 1][k - 1] + (k <= n - 1 ? values[n - 1][k] : 0);
    }
  }
};
// In the header, so that inner loops (the wheel search) look it up inline.
inline constexpr BinomialTable kBinomials;
}  // namespace detail

// C(n, k), 0 when k is outside 0 to n; exact for n up to 64.
constexpr std::uint64_t binomial(int n, int k) {
  if (n < 0 || n > 64 || k < 0 || k > n) return 0;
  return detail::kBinomials.values[n][k];
}

}  // namespace vantobel::records
