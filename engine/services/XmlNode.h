#pragma once

#include <string>
#include <string_view>

namespace pugi {
struct xml_node_struct;
}

namespace engine {

/// An element of a loaded XmlDocument, or none. Valid while its document lives.
class XmlNode {
 public:
  XmlNode() = default;
  explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}

  explicit operator bool() const { return node_ != nullptr; }

  /// The element's name; empty for none.
  std::string Name() const;
  /// The concatenated text content of the element and all its descendants, unchanged (no
  /// trimming); empty for none.
  std::string InnerText() const;
  /// The element reached from this one by a '/'-separated path of child element names
  /// ("info/modName"): at each level the first child element of that name counts. None when any
  /// step is missing or the path is empty.
  XmlNode SelectSingleNode(std::string_view path) const;

 private:
  pugi::xml_node_struct* node_ = nullptr;
};

}  // namespace engine
