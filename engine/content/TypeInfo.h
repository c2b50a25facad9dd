#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Component;
class GameObject;
class ReadContext;
class ScriptableObject;
class WriteContext;

/// One editor-set field of a registered type. `read` and `write` take the object as a pointer to
/// the registered C++ type (as returned by `TypeInfo::cast` / `castAsset`, or the record itself).
struct FieldInfo {
  std::string name;
  std::function<bool(void* object, const nlohmann::json& value, ReadContext& ctx)> read;
  std::function<nlohmann::json(const void* object, const WriteContext& ctx)> write;
};

/// What a registered type is.
enum class TypeKind { Component, Record, Asset };

/// A registered type: its document name, its fields, and how to make or address one.
struct TypeInfo {
  std::string name;
  TypeKind kind = TypeKind::Component;
  std::type_index type = std::type_index(typeid(void));
  std::vector<FieldInfo> fields;

  /// Components: adds one to an object (null for types a document cannot add, such as Transform),
  /// and the component as a pointer to the registered type, or null when it is not one.
  std::function<Component&(GameObject&)> addTo;
  std::function<void*(Component&)> cast;
  /// Data assets: a new default instance, and the asset as a pointer to the registered type.
  std::function<std::shared_ptr<ScriptableObject>()> create;
  std::function<void*(ScriptableObject&)> castAsset;

  const FieldInfo* FindField(std::string_view fieldName) const {
    for (const FieldInfo& f : fields) {
      if (f.name == fieldName) return &f;
    }
    return nullptr;
  }
};

/// The names of a registered enum, in registration order.
struct EnumInfo {
  std::string typeLabel;
  std::vector<std::pair<std::string, std::int64_t>> names;
};

}  // namespace engine
