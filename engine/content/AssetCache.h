#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "engine/content/AssetLoaders.h"
#include "engine/content/FileSource.h"
#include "engine/core/Object.h"

namespace engine {

class ComponentRegistry;

/// "the registered name of a type", else its demangled C++ name (for log lines).
std::string AssetTypeLabel(std::type_index type, const ComponentRegistry* registry);

/// The loaded assets of one content tree (the content folder, or one bundle), by content path.
/// Loading the same path twice gives the same shared pointer. A path may leave out its ending
/// ("Cars/Sedan/Base"): the registered endings are then tried in registration order and the first
/// file that exists is loaded (built-in order: ".template.json", ".asset.json", ".material.json",
/// ".mixer.json", ".volume.json", ".obj", ".png", ".wav", then the game's own endings).
///
/// Always held by shared pointer (templates keep a weak handle to the cache they came from).
class AssetCache : public std::enable_shared_from_this<AssetCache> {
 public:
  AssetCache(std::shared_ptr<const FileSource> source, std::shared_ptr<const AssetLoaders> loaders,
             const ComponentRegistry* registry);
  ~AssetCache();
  AssetCache(const AssetCache&) = delete;
  AssetCache& operator=(const AssetCache&) = delete;

  /// The asset at `path`, or null. Without `error` a failure is logged as one error line; with it,
  /// nothing is logged and `error` says why.
  std::shared_ptr<Object> Load(std::string_view path, std::string* error = nullptr);
  /// As Load, converted to `type` when the file's asset is of another type and a conversion to
  /// `type` is registered (the converted asset is cached too).
  std::shared_ptr<Object> LoadFor(std::string_view path, std::type_index type, std::string* error = nullptr);
  /// Typed load; a failure or an asset of another type gives one error line and null.
  template <class T>
  std::shared_ptr<T> Load(std::string_view path) {
    std::string error;
    std::shared_ptr<T> out = std::dynamic_pointer_cast<T>(LoadFor(path, std::type_index(typeid(T)), &error));
    if (!out) ReportWrongType(path, error, std::type_index(typeid(T)));
    return out;
  }

  /// The full path of an asset file: `path` itself when it has a known ending, else the first
  /// existing path + ending; empty (with `error`) when there is none or the path is refused.
  std::optional<std::string> Resolve(std::string_view path, std::string* error = nullptr) const;
  /// The content path an asset of this cache was loaded from; empty for others.
  std::string PathOf(const Object* asset) const;
  /// Reads a file of the tree as it is (scene files, the build list).
  bool ReadFile(const std::string& path, std::string& bytes, std::string& error) const;

  /// Forgets every asset (holders keep theirs). With `markDestroyed` every asset is marked
  /// destroyed first, so weak handles to them test false.
  void Clear(bool markDestroyed = false);
  std::size_t size() const { return assets_.size(); }

  const std::shared_ptr<const FileSource>& source() const { return source_; }
  const std::shared_ptr<const AssetLoaders>& loaders() const { return loaders_; }
  const ComponentRegistry* registry() const { return registry_; }

 private:
  void ReportWrongType(std::string_view path, const std::string& error, std::type_index type) const;

  std::shared_ptr<const FileSource> source_;
  std::shared_ptr<const AssetLoaders> loaders_;
  const ComponentRegistry* registry_;
  std::map<std::string, std::shared_ptr<Object>, std::less<>> assets_;
  std::map<std::string, std::shared_ptr<Object>, std::less<>> converted_;  // "path|type"
  std::unordered_map<const Object*, std::string> paths_;
  std::set<std::string, std::less<>> loading_;  // paths being loaded now (circular references)
};

}  // namespace engine
