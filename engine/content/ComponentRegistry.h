#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/content/EventBinding.h"
#include "engine/content/FieldCodec.h"
#include "engine/content/TypeInfo.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine {

class AssetCache;

/// Adds the fields of one registered type; returned by `ComponentRegistry::Register`, `Record` and
/// `Asset`, so a type's table reads as one chained statement next to its class.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(&info) {}

  /// A heading for the inspector, shown above the next field added (tools group fields by it).
  TypeBuilder& Heading(std::string text) {
    pendingHeading_ = std::move(text);
    return *this;
  }

  /// A data member (of T or a base of T).
  template <class V, class C>
  TypeBuilder& Field(std::string name, V C::*member) {
    static_assert(!std::is_function_v<V>, "use Property for getter/setter pairs");
    static_assert(std::is_base_of_v<C, T>, "the member belongs to another type");
    V T::*m = member;
    CheckName(name);
    info_->fields.push_back(FieldInfo{std::move(name),
                                      [m](void* object, const nlohmann::json& j, ReadContext& ctx) {
                                        T& target = *static_cast<T*>(object);
                                        V value = target.*m;
                                        if (!FieldCodec<V>::Read(j, value, ctx)) return false;
                                        target.*m = std::move(value);
                                        return true;
                                      },
                                      [m](const void* object, const WriteContext& ctx) {
                                        return FieldCodec<V>::Write(static_cast<const T*>(object)->*m, ctx);
                                      }});
    TakeHeading();
    return *this;
  }

  /// A value read through `getter` (a const member function or callable on const T&) and written
  /// through `setter` (a member function or callable taking T& and the value).
  template <class G, class S>
  TypeBuilder& Property(std::string name, G getter, S setter) {
    using V = std::remove_cvref_t<std::invoke_result_t<G, const T&>>;
    CheckName(name);
    info_->fields.push_back(
        FieldInfo{std::move(name),
                  [getter, setter](void* object, const nlohmann::json& j, ReadContext& ctx) {
                    T& target = *static_cast<T*>(object);
                    V value = std::invoke(getter, static_cast<const T&>(target));
                    if (!FieldCodec<V>::Read(j, value, ctx)) return false;
                    std::invoke(setter, target, std::move(value));
                    return true;
                  },
                  [getter](const void* object, const WriteContext& ctx) {
                    return FieldCodec<V>::Write(std::invoke(getter, *static_cast<const T*>(object)), ctx);
                  }});
    TakeHeading();
    return *this;
  }

  /// A method documents may bind to UI events: no parameter, or one bool, int, float or text.
  template <class C>
  TypeBuilder& Method(std::string name, void (C::*fn)()) {
    static_assert(std::is_base_of_v<C, T>, "the method belongs to another type");
    info_->methods.push_back(MethodInfo{
        std::move(name), 0, [fn](void* object, const MethodArg&) { (static_cast<T*>(object)->*fn)(); }});
    return *this;
  }
  template <class C, class P>
  TypeBuilder& Method(std::string name, void (C::*fn)(P)) {
    static_assert(std::is_base_of_v<C, T>, "the method belongs to another type");
    constexpr std::size_t index = detail::ArgIndex<P>();
    static_assert(index != 0, "bound methods take no parameter or one bool, int, float or std::string");
    info_->methods.push_back(MethodInfo{std::move(name), index, [fn](void* object, const MethodArg& arg) {
                                          if (const auto* v = std::get_if<index>(&arg))
                                            (static_cast<T*>(object)->*fn)(*v);
                                        }});
    return *this;
  }

  /// A UI event of T whose persistent listeners documents set (see ReadEventBindings): `accessor`
  /// returns the event (a member function such as `&Button::onClick`, or a data member). Written
  /// back as null: listeners added in code cannot be listed.
  template <class... A, class Accessor>
  TypeBuilder& Event(std::string name, Accessor accessor) {
    CheckName(name);
    info_->fields.push_back(FieldInfo{std::move(name),
                                      [accessor](void* object, const nlohmann::json& j, ReadContext& ctx) {
                                        auto& event = std::invoke(accessor, *static_cast<T*>(object));
                                        return ReadEventBindings<A...>(j, event, ctx);
                                      },
                                      [](const void*, const WriteContext&) { return nlohmann::json(); }});
    TakeHeading();
    return *this;
  }

 private:
  /// "type" (and "enabled" on components) are keys of the document entry itself.
  void CheckName(const std::string& name) const {
    if (info_->kind != TypeKind::Record &&
        (name == "type" || (info_->kind == TypeKind::Component && name == "enabled"))) {
      Log::Warning("{}: a field cannot be named \"{}\" (a reserved document key); documents cannot set it",
                   info_->name, name);
    }
  }

  /// Gives the field just added the pending heading.
  void TakeHeading() {
    if (!pendingHeading_.empty() && !info_->fields.empty()) info_->fields.back().heading = std::move(pendingHeading_);
    pendingHeading_.clear();
  }

  TypeInfo* info_;
  std::string pendingHeading_;
};

/// The reflection table of the content format: component types by document name ("MeshFilter",
/// "Norvane::QB_SoftBody") with their editor-set fields, plain records used inside fields, data
/// asset types, and enum name tables. Filled explicitly at start-up (the engine's
/// `RegisterEngineComponents`, then the game's own Register... functions), never by static
/// initialisers. Documents, tools and tests all set fields through it.
class ComponentRegistry {
 public:
  ComponentRegistry() = default;
  ComponentRegistry(const ComponentRegistry&) = delete;
  ComponentRegistry& operator=(const ComponentRegistry&) = delete;

  /// A component type. Registering a name again replaces the earlier entry (with a warning).
  template <class T>
  TypeBuilder<T> Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    TypeInfo& info = Add(std::move(name), TypeKind::Component, std::type_index(typeid(T)));
    if constexpr (std::is_default_constructible_v<T> && !std::is_same_v<T, Transform>) {
      info.addTo = [](GameObject& go) -> Component& { return go.AddComponent<T>(); };
    }
    info.cast = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
    return TypeBuilder<T>(info);
  }

  /// A plain serialisable record, used by value inside fields (catalogue entries).
  template <class T>
  TypeBuilder<T> Record(std::string name) {
    static_assert(std::is_default_constructible_v<T>, "records are default-constructible");
    return TypeBuilder<T>(Add(std::move(name), TypeKind::Record, std::type_index(typeid(T))));
  }

  /// A data asset type: a JSON file {"type": name, ...fields} loads as a new T.
  template <class T>
  TypeBuilder<T> Asset(std::string name) {
    static_assert(std::is_base_of_v<ScriptableObject, T>, "data assets derive from engine::ScriptableObject");
    TypeInfo& info = Add(std::move(name), TypeKind::Asset, std::type_index(typeid(T)));
    info.create = []() -> std::shared_ptr<ScriptableObject> { return CreateInstance<T>(); };
    info.castAsset = [](ScriptableObject& a) -> void* { return dynamic_cast<T*>(&a); };
    return TypeBuilder<T>(info);
  }

  /// The names of an enum's values, written by name in documents.
  template <class E>
  void Enum(std::initializer_list<std::pair<std::string_view, E>> names) {
    static_assert(std::is_enum_v<E>, "Enum takes an enum type");
    EnumInfo info;
    for (const auto& [name, value] : names)
      info.names.emplace_back(std::string(name), static_cast<std::int64_t>(value));
    enums_[std::type_index(typeid(E))] = std::move(info);
  }

  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  /// The registered type of a component (its exact type, else the first registered base).
  const TypeInfo* TypeOf(const Component& component) const;
  const TypeInfo* TypeOf(const ScriptableObject& asset) const;
  const EnumInfo* FindEnum(std::type_index type) const;
  /// Every registered type in registration order.
  const std::vector<std::unique_ptr<TypeInfo>>& types() const { return types_; }

  /// Sets one field from its JSON encoding; false (and one log line) for an unknown field or a
  /// value of the wrong type. Asset paths load through `assets` when given; object paths resolve
  /// among the current scene's root objects.
  bool SetField(Component& component, std::string_view field, const nlohmann::json& value,
                AssetCache* assets = nullptr) const;
  bool SetField(ScriptableObject& asset, std::string_view field, const nlohmann::json& value,
                AssetCache* assets = nullptr) const;
  /// The JSON encoding of one field; empty for an unknown type or field.
  std::optional<nlohmann::json> GetField(const Component& component, std::string_view field,
                                         const AssetCache* assets = nullptr) const;
  std::optional<nlohmann::json> GetField(const ScriptableObject& asset, std::string_view field,
                                         const AssetCache* assets = nullptr) const;
  /// {"type": name, field: value, ...} of a component or data asset (its registered fields).
  nlohmann::json Serialize(const Component& component, const AssetCache* assets = nullptr) const;
  nlohmann::json Serialize(const ScriptableObject& asset, const AssetCache* assets = nullptr) const;

  /// Sets the fields named in the JSON object `fields` (keys in `skip` are left alone); each bad or
  /// unknown field gives one log line through `ctx` and the rest are still set.
  void ReadFields(const TypeInfo& type, void* object, const nlohmann::json& fields, ReadContext& ctx,
                  std::initializer_list<std::string_view> skip = {}) const;

 private:
  TypeInfo& Add(std::string name, TypeKind kind, std::type_index type);
  bool SetFieldOn(const TypeInfo* type, void* object, std::string_view field, const nlohmann::json& value,
                  AssetCache* assets) const;

  std::vector<std::unique_ptr<TypeInfo>> types_;
  std::map<std::string, TypeInfo*, std::less<>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::map<std::type_index, EnumInfo> enums_;
};

}  // namespace engine
