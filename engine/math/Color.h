/*
 * Defines a plain float colour with component-wise arithmetic, named constants and conversions to
 * bytes and vectors. Arithmetic does not clamp, so intermediate results may leave 0..1; the range
 * is enforced only on the way to Color32.
 */
#pragma once

#include "engine/math/Color32.h"
#include "engine/math/Types.h"

namespace engine {

/// A linear RGBA colour of four floats, nominally 0..1 (values outside are kept).
struct Color {
  // The default is transparent black, the same value as clear, not the opaque black constant.
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;

  // Only declared here, because Color is still incomplete inside its own body; the values follow
  // the class.
  static const Color white;
  static const Color black;
  static const Color red;
  static const Color green;
  static const Color blue;
  static const Color yellow;  // (1, 0.92156863, 0.015686275, 1)
  static const Color cyan;
  static const Color magenta;
  static const Color gray;  // (0.5, 0.5, 0.5, 1)
  static const Color grey;
  static const Color clear;  // (0, 0, 0, 0)

  /// Component-wise a + (b - a) * t, t clamped to [0, 1].
  static Color Lerp(const Color& from, const Color& to, float t);
  // Same blend without the clamp, so t outside [0, 1] runs past the end colours.
  static Color LerpUnclamped(const Color& from, const Color& to, float t);

  /// Each component clamped to 0..1, scaled to 0..255 and rounded (halves to even); NaN gives 0.
  Color32 ToColor32() const;
  /// Each byte divided by 255.
  static Color FromColor32(const Color32& c);
  Vector4 ToVector4() const { return Vector4(r, g, b, a); }
  static Color FromVector4(const Vector4& v) { return Color{v.x, v.y, v.z, v.w}; }

  // Compares floats exactly, so a colour that went through bytes may differ from its source, and a
  // NaN component is never equal.
  bool operator==(const Color&) const = default;

  friend constexpr Color operator+(const Color& x, const Color& y) {
    return Color{x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
  }
  friend constexpr Color operator-(const Color& x, const Color& y) {
    return Color{x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
  }
  /// Component-wise product (tinting).
  friend constexpr Color operator*(const Color& x, const Color& y) {
    return Color{x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
  }
  // Alpha is scaled along with the colour channels, here and in the division.
  friend constexpr Color operator*(const Color& c, float s) {
    return Color{c.r * s, c.g * s, c.b * s, c.a * s};
  }
  friend constexpr Color operator*(float s, const Color& c) { return c * s; }
  friend constexpr Color operator/(const Color& c, float s) {
    return Color{c.r / s, c.g / s, c.b / s, c.a / s};
  }
};

// Being inline, these definitions can sit in a header that several source files include.
inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
