// The table of draw keys finds every key it was given, with its number, as
// it grows; many keys of one date among them.
#include "exchange/draw_keys.h"

#include <gtest/gtest.h>

namespace vantobel::exchange {
namespace {

TEST(DrawKeys, FindsEveryKeyOfOneDateAndNoOther) {
  DrawKeys keys(16);
  const auto keyAt = [](int i) {
    return DrawKey{14, 12, 27, static_cast<std::int16_t>(1 + i % 44), static_cast<std::int16_t>(i / 44), 0, 0, 0, 0, 0};
  };
  constexpr int kKeys = 40'000;
  for (int i = 0; i < kKeys; ++i) keys.insert(keyAt(i), static_cast<std::uint32_t>(i));
  for (int i = 0; i < kKeys; ++i) {
    const std::uint32_t* number = keys.find(keyAt(i));
    ASSERT_NE(number, nullptr) << i;
    EXPECT_EQ(*number, static_cast<std::uint32_t>(i));
  }
  EXPECT_EQ(keys.find(keyAt(kKeys)), nullptr);
}

}  // namespace
}  // namespace vantobel::exchange
