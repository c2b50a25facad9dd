#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// A 128-bit globally unique identifier, written "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx" in lower-case
/// hexadecimal. A default Guid is the all-zero Guid::Empty.
class Guid {
 public:
  constexpr Guid() = default;
  explicit constexpr Guid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

  static const Guid Empty;

  /// A random (version 4) identifier from std::random_device.
  static Guid NewGuid();
  /// Reads the 36-character hyphenated form, optionally in braces, or 32 plain hexadecimal digits;
  /// either letter case. None for anything else.
  static std::optional<Guid> Parse(std::string_view text);

  /// The 36-character lower-case hyphenated text.
  std::string ToString() const;
  bool IsEmpty() const { return *this == Guid(); }
  const std::array<std::uint8_t, 16>& Bytes() const { return bytes_; }

  friend constexpr auto operator<=>(const Guid&, const Guid&) = default;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};

inline constexpr Guid Guid::Empty{};

}  // namespace engine
