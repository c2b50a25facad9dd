#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <variant>
#include <vector>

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
  /// The heading an inspector shows above this field (and the fields after it), empty for none.
  std::string heading;
};

/// The argument a bound method gets: none, or one value of these types.
using MethodArg = std::variant<std::monostate, bool, int, float, std::string>;

/// A method of a registered component that documents may bind to UI events ("Menu", "ChangeScene").
/// `parameter` is the index in MethodArg of the one parameter's type, or 0 for none.
struct MethodInfo {
  std::string name;
  std::size_t parameter = 0;
  std::function<void(void* object, const MethodArg& arg)> call;
};

/// What a registered type is.
enum class TypeKind { Component, Record, Asset };

/// A registered type: its document name, its fields, and how to make or address one.
struct TypeInfo {
  std::string name;
  TypeKind kind = TypeKind::Component;
  std::type_index type = std::type_index(typeid(void));
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;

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
  const MethodInfo* FindMethod(std::string_view methodName) const {
    for (const MethodInfo& m : methods) {
      if (m.name == methodName) return &m;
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
