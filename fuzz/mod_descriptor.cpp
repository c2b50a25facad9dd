// Parses a mod descriptor ("mod.xml") from memory and makes the name a menu shows; checks that the
// shown name holds no rich-text tag and keeps to the length cap. Nothing touches the disk.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "game/gameplay/ModDescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEchoToStderr(false);
    return true;
  }();
  (void)quiet;

  using Norvane::ModDescriptor;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::optional<std::string> name = ModDescriptor::ParseName(text, "fuzz");
  // The display form of any bytes at all, not only of what the XML reader lets through.
  for (const std::string_view raw : {name ? std::string_view(*name) : std::string_view(), text}) {
    const std::string shown = ModDescriptor::DisplayName(raw);
    if (shown.find('<') != std::string::npos) __builtin_trap();
    std::size_t characters = 0;
    for (const char c : shown) characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    if (characters > ModDescriptor::kMaxNameLength) __builtin_trap();
    if (engine::StripRichText(shown) != shown) __builtin_trap();
  }
  return 0;
}
