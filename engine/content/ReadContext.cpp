/*
 * Looks up what a document names (scene objects, components, assets, enum values, records) and
 * writes the same kinds back as JSON. Key and Index extend the current document path and their
 * Scope shortens it again, so that Fail and Warn can name the place. A lookup that misses calls
 * Fail and returns null or false. ResolveBinding combines these lookups to fill in the target,
 * method and argument of an event binding. WriteContext logs nothing itself.
 */
#include "engine/content/ReadContext.h"

#include <fmt/format.h>

#include "engine/content/AssetCache.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
/// Nested asset loads (a catalogue naming a catalogue ...) stop here.
constexpr int kMaxAssetDepth = 32;

// Splits the path at its first slash: "Car/Body/Wheel" looks for a root named "Car" and asks its
// transform for "Body/Wheel". Without a slash the whole path is the root's name.
GameObject* FindAmongRoots(std::string_view path) {
  Runtime* rt = Runtime::TryCurrent();
  if (!rt || path.empty()) return nullptr;
  const std::size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (Transform* root : rt->world().roots()) {
    GameObject& go = root->gameObject();
    if (go.IsDestroyed() || go.name() != rootName) continue;
    if (slash == std::string_view::npos) return &go;
    // A miss here goes on to the next root, as several roots may share a name.
    if (Transform* t = root->Find(path.substr(slash + 1))) return &t->gameObject();
  }
  return nullptr;
}
}  // namespace

// Until SetAssets is called LoadAsset fails, and until SetResolver is called object paths are
// searched among the scene's roots. The registry is held by reference and must outlive the
// context.
ReadContext::ReadContext(const ComponentRegistry& registry, std::string file)
    : registry_(registry), file_(std::move(file)) {}

bool ReadContext::Fail(std::string_view message) const {
  ++failures_;
  if (path_.empty()) {
    Log::Error("{}: {}", file_, message);
  } else {
    Log::Error("{}: {}: {}", file_, path_, message);
  }
  return false;
}

void ReadContext::Warn(std::string_view message) const {
  if (path_.empty()) {
    Log::Warning("{}: {}", file_, message);
  } else {
    Log::Warning("{}: {}: {}", file_, path_, message);
  }
}

// The length is taken before the dot, so the Scope's end removes dot and key together:
// "objects[2]" has 10 characters, grows to "objects[2].truss" and is cut to 10 again. Scopes must
// end in reverse order of creation.
ReadContext::Scope ReadContext::Key(std::string_view key) {
  const std::size_t previous = path_.size();
  if (!path_.empty()) path_ += '.';
  path_ += key;
  return Scope(*this, previous);
}

ReadContext::Scope ReadContext::Index(std::size_t index) {
  const std::size_t previous = path_.size();
  path_ += fmt::format("[{}]", index);
  return Scope(*this, previous);
}

std::shared_ptr<Object> ReadContext::LoadAsset(std::string_view path, std::type_index type) {
  if (!assets_) {
    Fail(fmt::format("cannot load asset \"{}\" here (no content)", path));
    return nullptr;
  }
  if (assetDepth_ >= kMaxAssetDepth) {
    Fail(fmt::format("asset \"{}\" is nested too deeply", path));
    return nullptr;
  }
  ++assetDepth_;
  std::string error;
  std::shared_ptr<Object> asset = assets_->LoadFor(path, type, &error);
  --assetDepth_;
  if (!asset) {
    Fail(error);
    return nullptr;
  }
  return asset;
}

GameObject* ReadContext::ResolveObject(std::string_view path) {
  GameObject* go = resolver_ ? resolver_(path) : FindAmongRoots(path);
  if (!go) Fail(fmt::format("no object \"{}\"", path));
  return go;
}

Component* ReadContext::FindComponent(GameObject& object, std::string_view typeName,
                                      const std::function<bool(Component&)>& accepts,
                                      std::string_view objectPath) {
  // Stays null when no type name is given; then accepts alone decides which component matches.
  const TypeInfo* type = nullptr;
  if (!typeName.empty()) {
    type = registry_.Find(typeName);
    if (!type || type->kind != TypeKind::Component) {
      Fail(fmt::format("unknown component type \"{}\"", typeName));
      return nullptr;
    }
  }
  for (const auto& c : object.components()) {
    if (c->IsDestroyed()) continue;
    if (type && !type->cast(*c)) continue;
    if (accepts(*c)) return c.get();
  }
  if (type) {
    Fail(fmt::format("object \"{}\" has no {} of the field's type", objectPath, typeName));
  } else {
    Fail(fmt::format("object \"{}\" has no component of the field's type", objectPath));
  }
  return nullptr;
}

// Names gather during the search so that a miss can list them: with Off = 0 and On = 1, "On" gives
// 1, while "Maybe" or a number logs "expected one of: Off, On" and leaves value as it was.
bool ReadContext::ReadEnum(std::type_index type, const nlohmann::json& j, std::int64_t& value) {
  const EnumInfo* info = registry_.FindEnum(type);
  if (!info) return Fail(fmt::format("enum {} is not registered", AssetTypeLabel(type, nullptr)));
  std::string names;
  for (const auto& [name, v] : info->names) {
    if (j.is_string() && j.get_ref<const std::string&>() == name) {
      value = v;
      return true;
    }
    if (!names.empty()) names += ", ";
    names += name;
  }
  return Fail(fmt::format("expected one of: {}", names));
}

bool ReadContext::ReadRecord(std::type_index type, const nlohmann::json& j, void* record) {
  const TypeInfo* info = registry_.Find(type);
  if (!info || info->kind != TypeKind::Record) {
    return Fail(fmt::format("record type {} is not registered", AssetTypeLabel(type, nullptr)));
  }
  if (!j.is_object()) return Fail(fmt::format("expected an object ({})", info->name));
  // The result doesn't tell how single fields fared; true means a known record type and a JSON
  // object.
  registry_.ReadFields(*info, record, j, *this);
  return true;
}

std::string ReadContext::TypeLabel(std::type_index type) const {
  return AssetTypeLabel(type, &registry_);
}

namespace detail {
bool ResolveBinding(const nlohmann::json& j, std::size_t eventArg, ReadContext& ctx, Component*& target,
                    const TypeInfo*& type, const MethodInfo*& method, MethodArg& fixed) {
  const auto targetIt = j.is_object() ? j.find("target") : j.end();
  const auto methodIt = j.is_object() ? j.find("method") : j.end();
  if (!j.is_object() || targetIt == j.end() || methodIt == j.end() || !methodIt->is_string()) {
    return ctx.Fail(R"(expected a binding {"target": {"object": path, "component": type}, "method": name})");
  }
  {
    // The block ends the "target" segment before the method is looked up, so a later error isn't
    // reported under it.
    auto scope = ctx.Key("target");
    Component* c = nullptr;
    if (!ReadReference<Component>(*targetIt, c, ctx)) return false;
    if (!c) return ctx.Fail("a binding needs a target");
    target = c;
  }
  type = ctx.registry().TypeOf(*target);
  const std::string& name = methodIt->get_ref<const std::string&>();
  method = type ? type->FindMethod(name) : nullptr;
  if (!method) {
    auto scope = ctx.Key("method");
    return ctx.Fail(fmt::format("{} has no bindable method \"{}\"", type ? type->name : "the target", name));
  }
  fixed = MethodArg();
  const auto argIt = j.find("argument");
  // An empty fixed means there is no argument from the document: the method takes none, or its
  // parameter has the event's own type and "argument" is absent. With eventArg 3 (float), a float
  // method may omit it, but an int method (2) may not. A written argument is stored even when the
  // types match.
  if (method->parameter == 0 || (method->parameter == eventArg && argIt == j.end())) return true;
  auto scope = ctx.Key("argument");
  if (argIt == j.end()) return ctx.Fail(fmt::format("method \"{}\" needs an \"argument\"", name));
  const nlohmann::json& a = *argIt;
  // The cases are indices into MethodArg: 1 bool, 2 int, 3 float, and the default stands for 4,
  // string. A change to the variant's order must be made here too.
  switch (method->parameter) {
    case 1:
      if (!a.is_boolean()) return ctx.Fail("expected true or false");
      fixed.emplace<1>(a.get<bool>());
      break;
    case 2: {
      int v = 0;
      // The codec has already logged its line, so a Fail here would report the same value twice.
      if (!FieldCodec<int>::Read(a, v, ctx)) return false;
      fixed.emplace<2>(v);
      break;
    }
    case 3: {
      float v = 0.0f;
      if (!FieldCodec<float>::Read(a, v, ctx)) return false;
      fixed.emplace<3>(v);
      break;
    }
    default:
      if (!a.is_string()) return ctx.Fail("expected a text");
      fixed.emplace<4>(a.get<std::string>());
      break;
  }
  return true;
}
}  // namespace detail

// ---- writing ---------------------------------------------------------------------------------

nlohmann::json WriteContext::AssetPath(const Object* asset) const {
  if (!asset) return nullptr;
  if (assets_) {
    std::string path = assets_->PathOf(asset);
    if (!path.empty()) return path;
  }
  return nullptr;
}

nlohmann::json WriteContext::ObjectReference(const GameObject* object) const {
  if (!object) return nullptr;
  return nlohmann::json{{"object", ObjectPath(*object)}};
}

nlohmann::json WriteContext::ComponentReference(const Component* component) const {
  if (!component) return nullptr;
  nlohmann::json ref{{"object", ObjectPath(component->gameObject())}};
  if (const TypeInfo* type = registry_.TypeOf(*component)) ref["component"] = type->name;
  return ref;
}

nlohmann::json WriteContext::WriteEnum(std::type_index type, std::int64_t value) const {
  if (const EnumInfo* info = registry_.FindEnum(type)) {
    // If two names share a value, the one registered first is written.
    for (const auto& [name, v] : info->names) {
      if (v == value) return name;
    }
  }
  return value;
}

nlohmann::json WriteContext::WriteRecord(std::type_index type, const void* record) const {
  nlohmann::json out = nlohmann::json::object();
  const TypeInfo* info = registry_.Find(type);
  if (!info) return out;
  for (const FieldInfo& f : info->fields) out[f.name] = f.write(record, *this);
  return out;
}

// Builds from the object upwards, putting each parent in front: "Wheel", "Body/Wheel",
// "Car/Body/Wheel". Siblings of the same name get the same path.
std::string ObjectPath(const GameObject& object) {
  std::string path = object.name();
  for (const GameObject* p = object.parentObject(); p; p = p->parentObject()) path = p->name() + "/" + path;
  return path;
}

}  // namespace engine
