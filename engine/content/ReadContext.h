#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <typeindex>

namespace engine {

class AssetCache;
class Component;
class ComponentRegistry;
class GameObject;
class Object;

/// Finds a scene object by its path of names ("Root/Child/Grandchild"); null when there is none.
using ObjectResolver = std::function<GameObject*(std::string_view path)>;

/// What a field codec needs while it reads a value from a document: the registry (enums, records),
/// where assets come from, how object paths resolve, and where in which file it is, so that an error
/// becomes one log line "file: objects[2].components[0].stiffnessModifier: expected a number".
///
/// Codecs follow one rule: a codec that returns false has logged exactly one line (through Fail).
class ReadContext {
 public:
  ReadContext(const ComponentRegistry& registry, std::string file);

  const ComponentRegistry& registry() const { return registry_; }
  const std::string& file() const { return file_; }
  AssetCache* assets() const { return assets_; }
  void SetAssets(AssetCache* assets) { assets_ = assets; }
  void SetResolver(ObjectResolver resolver) { resolver_ = std::move(resolver); }

  /// The path inside the document that is being read ("objects[2].components[0].truss").
  const std::string& path() const { return path_; }

  /// Logs "file: path: message" as an error and returns false.
  bool Fail(std::string_view message) const;
  /// How many times Fail was called (each a part of the document left out or left at its default).
  std::size_t failures() const { return failures_; }
  /// Logs "file: path: message" as a warning (the value is still used).
  void Warn(std::string_view message) const;

  /// Appends a path segment for its lifetime.
  class Scope {
   public:
    Scope(ReadContext& ctx, std::size_t previousLength) : ctx_(ctx), previous_(previousLength) {}
    ~Scope() { ctx_.path_.resize(previous_); }
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    ReadContext& ctx_;
    std::size_t previous_;
  };
  [[nodiscard]] Scope Key(std::string_view key);
  [[nodiscard]] Scope Index(std::size_t index);

  // Services the codecs call (non-template, so the codecs need only this header).

  /// The asset at `path`, converted to `type` where a conversion is registered; null after Fail.
  std::shared_ptr<Object> LoadAsset(std::string_view path, std::type_index type);
  /// The object at the document path; null after Fail.
  GameObject* ResolveObject(std::string_view path);
  /// The first component on `object` whose registered type is `typeName` and which `accepts`; null
  /// after Fail.
  Component* FindComponent(GameObject& object, std::string_view typeName,
                           const std::function<bool(Component&)>& accepts, std::string_view objectPath);
  /// The value of enum `type` named by `j`; false after Fail.
  bool ReadEnum(std::type_index type, const nlohmann::json& j, std::int64_t& value);
  /// Sets the fields of a registered record from the JSON object `j`; false after Fail.
  bool ReadRecord(std::type_index type, const nlohmann::json& j, void* record);
  /// Registered name of a C++ type, or a plain label when it is not registered.
  std::string TypeLabel(std::type_index type) const;

 private:
  const ComponentRegistry& registry_;
  std::string file_;
  std::string path_;
  mutable std::size_t failures_ = 0;
  AssetCache* assets_ = nullptr;
  ObjectResolver resolver_;
  int assetDepth_ = 0;
};

/// What a codec needs to write a value back as JSON (tools, tests, saving).
class WriteContext {
 public:
  explicit WriteContext(const ComponentRegistry& registry, const AssetCache* assets = nullptr)
      : registry_(registry), assets_(assets) {}

  const ComponentRegistry& registry() const { return registry_; }
  /// The content path an asset was loaded from; null JSON for run-time assets.
  nlohmann::json AssetPath(const Object* asset) const;
  /// {"object": "Root/Child"} or with "component" for a component; null for none.
  nlohmann::json ObjectReference(const GameObject* object) const;
  nlohmann::json ComponentReference(const Component* component) const;
  nlohmann::json WriteEnum(std::type_index type, std::int64_t value) const;
  nlohmann::json WriteRecord(std::type_index type, const void* record) const;

 private:
  const ComponentRegistry& registry_;
  const AssetCache* assets_;
};

/// "Root/Child/Grandchild" of a scene object, from its root down.
std::string ObjectPath(const GameObject& object);

}  // namespace engine
