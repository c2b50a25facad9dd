/*
 * Converts between key codes and their text names through one table indexed by enum value. Name
 * lookup is a linear, case-sensitive scan, with a shortcut for single digits.
 */
#include "engine/input/KeyCode.h"

#include <array>

namespace engine {
namespace {

// Indexed by the enum's value; the order must match KeyCode.
// clang-format off
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Alpha0", "Alpha1", "Alpha2", "Alpha3", "Alpha4", "Alpha5", "Alpha6", "Alpha7", "Alpha8", "Alpha9",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "Space", "Escape", "Return", "Tab", "Backspace", "Delete",
    "LeftShift", "RightShift", "LeftControl", "RightControl", "LeftAlt", "RightAlt",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};
// clang-format on

static_assert(kNames[static_cast<std::size_t>(KeyCode::Z)] == "Z");
// These checks catch a name missing or added in an earlier group, which would shift later entries;
// two names swapped within a group can still pass.
static_assert(kNames[static_cast<std::size_t>(KeyCode::Alpha9)] == "Alpha9");
static_assert(kNames[static_cast<std::size_t>(KeyCode::RightAlt)] == "RightAlt");
static_assert(kNames[kKeyCodeCount - 1] == "F12");

}  // namespace

std::string_view KeyCodeName(KeyCode key) {
  const auto index = static_cast<std::size_t>(key);
  return index < kNames.size() ? kNames[index] : std::string_view{};
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') {
    // Relies on Alpha0 to Alpha9 being consecutive in the enum: "7" gives Alpha0 + 7, which is
    // Alpha7.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  }
  // Starting at 1 skips "None", so that name yields no key.
  for (std::size_t i = 1; i < kNames.size(); ++i) {
    if (kNames[i] == name) return static_cast<KeyCode>(i);
  }
  return std::nullopt;
}

}  // namespace engine
