#include "wheels/subsets.h"

namespace vantobel::wheels {

std::uint64_t rankOf(NumberSet set) {
  std::uint64_t rank = 0;
  int k = 1;
  for (NumberSet rest = set; rest != 0; rest &= rest - 1, ++k) rank += binomial(std::countr_zero(rest), k);
  return rank;
}

}  // namespace vantobel::wheels
