#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/services/XmlNode.h"

namespace pugi {
class xml_document;
}

namespace engine {

/// A small XML document read from outside input (mod descriptors).
///
/// Loading is deliberately narrow: files above kMaxBytes and documents with a DOCTYPE are refused
/// (so no DTD, internal or external entity is ever read), and entities other than the five built-in
/// ones and character references stay unexpanded. Every failure writes one warning line naming
/// the file and leaves the document empty. A moved-from document is empty.
class XmlDocument {
 public:
  static constexpr std::size_t kMaxBytes = 1 << 20;

  XmlDocument();
  ~XmlDocument();
  XmlDocument(XmlDocument&&) noexcept;
  XmlDocument& operator=(XmlDocument&&) noexcept;

  /// Loads the file, replacing what the document held; false (logged) on any failure.
  bool Load(const std::filesystem::path& file);
  /// Loads from text; `sourceName` names it in log lines.
  bool LoadFromText(std::string_view text, std::string_view sourceName = "XML text");

  /// The element at a '/'-separated path from the document root: "mod/info/modName" is the first
  /// `modName` of the first `info` of the root element `mod`. None when absent or nothing is loaded.
  XmlNode SelectSingleNode(std::string_view path) const;
  /// The root element, or none.
  XmlNode DocumentElement() const;

 private:
  std::unique_ptr<pugi::xml_document> document_;
};

}  // namespace engine
