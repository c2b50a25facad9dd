/*
 * Checks conversion between float and byte colours, where channels are clamped and rounded, and
 * arithmetic and blending that treat alpha like the other channels.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/Color.h"

namespace {

using engine::Color;
using engine::Color32;

TEST(Color, ToBytesClampsAndRounds) {
  // 0.5 * 255 = 127.5 rounds up to 128, and -1 is clamped to 0.
  EXPECT_EQ((Color{1, 0.5f, 0, -1}).ToColor32(), (Color32{255, 128, 0, 0}));
  EXPECT_EQ((Color{2, 0.25f, 0.999f, 0.001f}).ToColor32(), (Color32{255, 64, 255, 0}));
  EXPECT_EQ((Color{std::numeric_limits<float>::quiet_NaN(), 0, 0, 1}).ToColor32(), (Color32{0, 0, 0, 255}));
  // Every byte value must survive the trip through float unchanged.
  for (int v = 0; v < 256; ++v) {
    const auto b = static_cast<std::uint8_t>(v);
    const Color32 c{b, b, b, b};
    ASSERT_EQ(Color::FromColor32(c).ToColor32(), c) << v;
  }
  EXPECT_EQ(Color::FromColor32({255, 0, 51, 255}), (Color{1, 0, 0.2f, 1}));
}

TEST(Color, LerpAndArithmetic) {
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), (Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(Color::Lerp(Color::black, Color::white, 3), Color::white);
  // Lerp above limits its factor to 1; this variant extrapolates, so factor 2 doubles red and
  // alpha.
  EXPECT_EQ(Color::LerpUnclamped(Color::clear, Color::red, 2), (Color{2, 0, 0, 2}));
  EXPECT_EQ(Color::white * Color::gray, Color::gray);
  EXPECT_EQ(Color::red + Color::green, (Color{1, 1, 0, 2}));
  EXPECT_EQ(Color::white * 0.5f, (Color{0.5f, 0.5f, 0.5f, 0.5f}));
  EXPECT_NE(Color::red, Color::blue);
  EXPECT_EQ(Color::FromVector4(Color::yellow.ToVector4()), Color::yellow);
}

}  // namespace
