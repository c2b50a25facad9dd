#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace engine {

/// Keyboard keys the game and its tools read. `Count` is not a key: it sizes per-key arrays.
// clang-format off
enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  UpArrow, DownArrow, LeftArrow, RightArrow,
  Space, Escape, Return, Tab, Backspace, Delete,
  LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  Count
};
// clang-format on

inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Count);

/// The key's name as scripted input files and logs spell it: "W", "Alpha1", "Space", "LeftArrow",
/// "LeftControl", "F5". Empty for `Count`.
std::string_view KeyCodeName(KeyCode key);

/// The key named `name` (exact spelling of KeyCodeName); "0".."9" also name the digit keys.
/// Nothing for an unknown name or "None".
std::optional<KeyCode> KeyCodeFromName(std::string_view name);

}  // namespace engine
