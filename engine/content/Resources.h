#pragma once

#include <memory>
#include <string_view>
#include <typeindex>

#include "engine/core/Object.h"

namespace engine {

/// Assets shipped with the application, loaded by their path under the content folder of the
/// current runtime ("Cars/Sedan/Base", "catalogues/Cars.asset.json"). A path without an ending
/// tries the registered endings in order (".template.json", ".asset.json", ".material.json",
/// ".mixer.json", ".volume.json", ".obj", ".png", ".wav", then the game's). Loads are cached: the same path
/// gives the same asset. A missing asset gives one error line and null.
struct Resources final {
  Resources() = delete;

  template <class T>
  static std::shared_ptr<T> Load(std::string_view path) {
    std::shared_ptr<Object> asset = LoadAs(path, std::type_index(typeid(T)));
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
    if (asset && !typed) ReportWrongType(path, std::type_index(typeid(T)));
    return typed;
  }
  static std::shared_ptr<Object> Load(std::string_view path) {
    return LoadAs(path, std::type_index(typeid(Object)));
  }

 private:
  /// Null (with one error line) when missing, unreadable or of another type than `type`.
  static std::shared_ptr<Object> LoadAs(std::string_view path, std::type_index type);
  static void ReportWrongType(std::string_view path, std::type_index type);
};

}  // namespace engine
