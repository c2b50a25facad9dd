/*
 * Stores the descriptions of registered types and uses them to move field values between live
 * objects and JSON. Registration goes through Add, which owns each TypeInfo and indexes it by name
 * and by C++ type. Reads and writes first find the description with TypeOf, then turn the object
 * into an untyped pointer with that description's cast, and then call the field's own read or
 * write function. The description and the pointer must come from the same entry, since the field
 * functions cast the pointer back without a check.
 */
#include "engine/content/ComponentRegistry.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// The returned reference stays valid as types_ grows, because each TypeInfo has its own heap
// allocation. Replacing a name frees the old TypeInfo, so pointers and builders made from it must
// not be used afterwards.
TypeInfo& ComponentRegistry::Add(std::string name, TypeKind kind, std::type_index type) {
  if (auto it = byName_.find(name); it != byName_.end()) {
    Log::Warning("Type \"{}\" is registered twice; the later registration replaces the earlier", name);
    TypeInfo* old = it->second;
    byName_.erase(it);
    // One C++ type may be registered under two names, and byType_ then points to the later one.
    // The entry is removed only if it is the one being replaced, so the other name keeps its
    // lookup.
    if (auto t = byType_.find(old->type); t != byType_.end() && t->second == old) byType_.erase(t);
    std::erase_if(types_, [old](const std::unique_ptr<TypeInfo>& p) { return p.get() == old; });
  }
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->kind = kind;
  info->type = type;
  TypeInfo& ref = *info;
  types_.push_back(std::move(info));
  byName_[std::move(name)] = &ref;
  byType_[type] = &ref;
  return ref;
}

const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* ComponentRegistry::Find(std::type_index type) const {
  const auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

// Tries the exact type first, then scans in registration order for a type the component can be
// cast to. Order matters for unregistered subclasses: with A registered before its subclass B, an
// unregistered subclass of B is described as A.
const TypeInfo* ComponentRegistry::TypeOf(const Component& component) const {
  if (const TypeInfo* exact = Find(std::type_index(typeid(component)))) {
    // byType_ is shared by all kinds, so a hit may be a record; the scan below then looks for a
    // component entry instead.
    if (exact->kind == TypeKind::Component) return exact;
  }
  auto& c = const_cast<Component&>(component);  // cast only tests the dynamic type
  for (const auto& t : types_) {
    if (t->kind == TypeKind::Component && t->cast(c)) return t.get();
  }
  return nullptr;
}

const TypeInfo* ComponentRegistry::TypeOf(const ScriptableObject& asset) const {
  if (const TypeInfo* exact = Find(std::type_index(typeid(asset)))) {
    if (exact->kind == TypeKind::Asset) return exact;
  }
  auto& a = const_cast<ScriptableObject&>(asset);
  for (const auto& t : types_) {
    if (t->kind == TypeKind::Asset && t->castAsset(a)) return t.get();
  }
  return nullptr;
}

const EnumInfo* ComponentRegistry::FindEnum(std::type_index type) const {
  const auto it = enums_.find(type);
  return it == enums_.end() ? nullptr : &it->second;
}

void ComponentRegistry::ReadFields(const TypeInfo& type, void* object, const nlohmann::json& fields,
                                   ReadContext& ctx, std::initializer_list<std::string_view> skip) const {
  if (!fields.is_object()) return;
  // nlohmann::json keeps object keys sorted, so fields are set in key order and not in the order
  // of the document. A setter should not count on another field having been set first.
  for (auto it = fields.begin(); it != fields.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
    auto scope = ctx.Key(key);
    const FieldInfo* field = type.FindField(key);
    if (!field) {
      ctx.Warn(fmt::format("{} has no field \"{}\"", type.name, key));
      continue;
    }
    // The result is not tested, so a bad value does not stop the loop. Data members and properties
    // are read into a copy first and keep their old value on failure.
    field->read(object, it.value(), ctx);
  }
}

// Shared end of both SetField overloads. They pass a null type and object for an unregistered
// type, and that case is reported here through the context, which is why the context is built
// before the test.
bool ComponentRegistry::SetFieldOn(const TypeInfo* type, void* object, std::string_view field,
                                   const nlohmann::json& value, AssetCache* assets) const {
  ReadContext ctx(*this, type ? type->name : std::string("(unregistered type)"));
  ctx.SetAssets(assets);
  auto scope = ctx.Key(field);
  if (!type || !object) return ctx.Fail("the type is not registered");
  const FieldInfo* info = type->FindField(field);
  if (!info) return ctx.Fail(fmt::format("{} has no field \"{}\"", type->name, field));
  return info->read(object, value, ctx);
}

bool ComponentRegistry::SetField(Component& component, std::string_view field, const nlohmann::json& value,
                                 AssetCache* assets) const {
  const TypeInfo* type = TypeOf(component);
  // The cast yields a pointer to the registered type itself, which can differ from the component's
  // address under multiple inheritance.
  return SetFieldOn(type, type ? type->cast(component) : nullptr, field, value, assets);
}

bool ComponentRegistry::SetField(ScriptableObject& asset, std::string_view field, const nlohmann::json& value,
                                 AssetCache* assets) const {
  const TypeInfo* type = TypeOf(asset);
  return SetFieldOn(type, type ? type->castAsset(asset) : nullptr, field, value, assets);
}

// An empty optional means that the type or field is unknown. A field may itself encode as JSON
// null, as UI events do, so callers must tell the two apart.
std::optional<nlohmann::json> ComponentRegistry::GetField(const Component& component, std::string_view field,
                                                          const AssetCache* assets) const {
  const TypeInfo* type = TypeOf(component);
  const FieldInfo* info = type ? type->FindField(field) : nullptr;
  if (!info) return std::nullopt;
  return info->write(type->cast(const_cast<Component&>(component)), WriteContext(*this, assets));
}

std::optional<nlohmann::json> ComponentRegistry::GetField(const ScriptableObject& asset,
                                                          std::string_view field,
                                                          const AssetCache* assets) const {
  const TypeInfo* type = TypeOf(asset);
  const FieldInfo* info = type ? type->FindField(field) : nullptr;
  if (!info) return std::nullopt;
  return info->write(type->castAsset(const_cast<ScriptableObject&>(asset)), WriteContext(*this, assets));
}

nlohmann::json ComponentRegistry::Serialize(const Component& component, const AssetCache* assets) const {
  const TypeInfo* type = TypeOf(component);
  // An unregistered type gives JSON null, not an empty object.
  if (!type) return nullptr;
  nlohmann::json out{{"type", type->name}};
  const WriteContext ctx(*this, assets);
  // The const_cast is needed because cast takes a mutable reference; the field writers receive the
  // pointer as const.
  const void* object = type->cast(const_cast<Component&>(component));
  for (const FieldInfo& f : type->fields) out[f.name] = f.write(object, ctx);
  return out;
}

nlohmann::json ComponentRegistry::Serialize(const ScriptableObject& asset, const AssetCache* assets) const {
  const TypeInfo* type = TypeOf(asset);
  if (!type) return nullptr;
  nlohmann::json out{{"type", type->name}};
  const WriteContext ctx(*this, assets);
  const void* object = type->castAsset(const_cast<ScriptableObject&>(asset));
  for (const FieldInfo& f : type->fields) out[f.name] = f.write(object, ctx);
  return out;
}

}  // namespace engine
