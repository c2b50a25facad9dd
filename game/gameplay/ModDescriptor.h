#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/XmlDocument.h"
#include "engine/services/XmlNode.h"

namespace Norvane {

/// The descriptor "mod.xml" of a map mod: the map's name is the inner text of the element path
/// mod/info/modName (blanks kept). Everything else in the document is ignored.
///
/// The name comes from outside and is shown in rich-text labels, so its shown form is plain text:
/// every '<' becomes the lookalike U+2039 '‹', so no tag can survive, and the name is cut to
/// kMaxNameLength characters (a cut name ends in '…'). Header-only, so that the descriptor fuzz
/// target builds against the engine alone.
class ModDescriptor {
 public:
  static constexpr const char* kFileName = "mod.xml";
  static constexpr const char* kNamePath = "mod/info/modName";
  /// In characters (UTF-8 code points), the ellipsis of a cut name included.
  static constexpr std::size_t kMaxNameLength = 64;

  /// The raw name, or none when the document lacks the element path.
  static std::optional<std::string> ReadName(const engine::XmlDocument& document) {
    const engine::XmlNode node = document.SelectSingleNode(kNamePath);
    if (!node) return std::nullopt;
    return node.InnerText();
  }

  /// The raw name of descriptor text; none when the text is refused or malformed (the XML reader
  /// logs why, naming `sourceName`) or lacks the element path.
  static std::optional<std::string> ParseName(std::string_view text, std::string_view sourceName) {
    engine::XmlDocument document;
    if (!document.LoadFromText(text, sourceName)) return std::nullopt;
    return ReadName(document);
  }

  /// The name as shown: tags defused and the length capped. Cuts fall between code points only.
  static std::string DisplayName(std::string_view raw) {
    constexpr std::string_view kLessThanLookalike = "\xE2\x80\xB9";  // U+2039
    constexpr std::string_view kEllipsis = "\xE2\x80\xA6";           // U+2026
    const auto isLead = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; };

    std::size_t characters = 0;
    for (const char c : raw) characters += isLead(c) ? 1 : 0;
    const bool cut = characters > kMaxNameLength;
    const std::size_t keep = cut ? kMaxNameLength - 1 : characters;

    std::string shown;
    shown.reserve(raw.size() < 4 * kMaxNameLength ? raw.size() + 8 : 4 * kMaxNameLength + 8);
    std::size_t seen = 0;
    for (const char c : raw) {
      if (isLead(c) && ++seen > keep) break;
      if (c == '<') {
        shown += kLessThanLookalike;
      } else {
        shown += c;
      }
    }
    if (cut) shown += kEllipsis;
    return shown;
  }
};

}  // namespace Norvane
