#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

/// A typeface for UI text: a name and the font file the frontend loads (empty: the frontend's
/// built-in face, DejaVu Sans with Latin and Cyrillic glyphs).
class Font : public Object {
 public:
  explicit Font(std::string name, std::filesystem::path file = {}) : file_(std::move(file)) {
    SetName(std::move(name));
  }

  const std::filesystem::path& file() const { return file_; }
  bool isBuiltin() const { return file_.empty(); }

  /// The platform's built-in default UI font (one immutable instance per process).
  static const std::shared_ptr<Font>& BuiltinDefault();

 private:
  std::filesystem::path file_;
};

}  // namespace engine
