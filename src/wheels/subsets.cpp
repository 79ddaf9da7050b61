#include "wheels/subsets.h"

#include <array>

namespace vantobel::wheels {

namespace {

struct BinomialTable {
  std::array<std::array<std::uint64_t, 65>, 65> values{};
  BinomialTable() {
    for (int n = 0; n <= 64; ++n) {
      values[n][0] = 1;
      for (int k = 1; k <= n; ++k) values[n][k] = values[n - 1][k - 1] + (k <= n - 1 ? values[n - 1][k] : 0);
    }
  }
};

}  // namespace

std::uint64_t binomial(int n, int k) {
  if (n < 0 || n > 64 || k < 0 || k > n) return 0;
  static const BinomialTable table;
  return table.values[n][k];
}

std::uint64_t rankOf(NumberSet set) {
  std::uint64_t rank = 0;
  int k = 1;
  for (NumberSet rest = set; rest != 0; rest &= rest - 1, ++k) rank += binomial(std::countr_zero(rest), k);
  return rank;
}

}  // namespace vantobel::wheels
