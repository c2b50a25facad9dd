/*
 * Implements a thin handle over a pugixml node: each call wraps the stored pointer again, and a
 * null pointer gives empty results.
 */
#include "engine/services/XmlNode.h"

#include <pugixml.hpp>

namespace engine {

std::string XmlNode::Name() const {
  return node_ ? pugi::xml_node(node_).name() : std::string();
}

std::string XmlNode::InnerText() const {
  std::string text;
  if (!node_) return text;
  /// Collects character data (text and CDATA sections) in document order.
  struct Collector : pugi::xml_tree_walker {
    std::string* out;
    explicit Collector(std::string* o) : out(o) {}
    bool for_each(pugi::xml_node& node) override {
      if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) *out += node.value();
      // Returning true keeps the walk going; false would end it at this node.
      return true;
    }
  };
  Collector collector(&text);
  pugi::xml_node(node_).traverse(collector);
  return text;
}

// Consumes one name per round: "info/modName" first moves to info, then to its modName. A leading
// or doubled slash yields an empty name and so none.
XmlNode XmlNode::SelectSingleNode(std::string_view path) const {
  if (!node_ || path.empty()) return {};
  pugi::xml_node node(node_);
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    // Copied because child() needs a null-terminated string, which a piece of a view is not.
    const std::string name(path.substr(0, slash));
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (name.empty()) return {};
    node = node.child(name.c_str());
    if (!node) return {};
  }
  return XmlNode(node.internal_object());
}

}  // namespace engine
