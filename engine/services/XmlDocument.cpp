/*
 * Loads XML with pugixml under a size limit and without document types, and hands out nodes that
 * point into the parsed tree. Loading from a file reads the text and passes it to the text loader,
 * so both ways share the same checks. Each load clears the old tree first, so nodes taken earlier
 * must not be used afterwards.
 */
#include "engine/services/XmlDocument.h"

#include <pugixml.hpp>
#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/FileIo.h"

namespace engine {

XmlDocument::XmlDocument() : document_(std::make_unique<pugi::xml_document>()) {}
// Defaulted here because the unique_ptr needs the complete pugi type to delete it, and the header
// only declares that type.
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

bool XmlDocument::Load(const std::filesystem::path& file) {
  // The pointer is null after a move, so loading makes the object usable again.
  if (!document_) document_ = std::make_unique<pugi::xml_document>();
  document_->reset();
  std::string text;
  if (const std::error_code ec = file_io::ReadFile(file, text, kMaxBytes)) {
    if (ec == std::errc::file_too_large) {
      Log::Warning("XML file \"{}\" refused: larger than {} bytes", file.string(), kMaxBytes);
    } else {
      Log::Warning("Cannot read the XML file \"{}\": {}", file.string(), ec.message());
    }
    return false;
  }
  return LoadFromText(text, file.string());
}

bool XmlDocument::LoadFromText(std::string_view text, std::string_view sourceName) {
  if (!document_) document_ = std::make_unique<pugi::xml_document>();
  document_->reset();
  if (text.size() > kMaxBytes) {
    Log::Warning("XML file \"{}\" refused: larger than {} bytes", sourceName, kMaxBytes);
    return false;
  }
  // parse_doctype keeps a DOCTYPE in the tree so it can be seen and refused.
  const unsigned options = pugi::parse_default | pugi::parse_doctype;
  // load_buffer copies the text, so the caller's buffer may go away after the call.
  const pugi::xml_parse_result result = document_->load_buffer(text.data(), text.size(), options);
  if (!result) {
    Log::Warning("XML file \"{}\" is malformed: {} at offset {}", sourceName, result.description(),
                 static_cast<long long>(result.offset));
    // A failed parse can leave the nodes read so far in the tree.
    document_->reset();
    return false;
  }
  // A DOCTYPE stands beside the root element, so looking at the top level is enough.
  for (const pugi::xml_node node : document_->children()) {
    if (node.type() == pugi::node_doctype) {
      Log::Warning("XML file \"{}\" refused: document type declarations are not accepted", sourceName);
      document_->reset();
      return false;
    }
  }
  if (!document_->document_element()) {
    Log::Warning("XML file \"{}\" has no root element", sourceName);
    return false;
  }
  return true;
}

XmlNode XmlDocument::DocumentElement() const {
  return document_ ? XmlNode(document_->document_element().internal_object()) : XmlNode();
}

XmlNode XmlDocument::SelectSingleNode(std::string_view path) const {
  // The document node's first child element of the first name is the root element.
  return document_ ? XmlNode(document_->internal_object()).SelectSingleNode(path) : XmlNode();
}

}  // namespace engine
