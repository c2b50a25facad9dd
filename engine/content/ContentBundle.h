#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AssetCache;
class BundleArchive;

/// A content bundle (a map mod's "mod.velmo3d"): a zip archive with an index "index.json"
/// {"objects": {"MapPrefab": "MapPrefab.template.json", "MapPreview": "preview.png", ...}} naming
/// the objects it offers, and the files they are made of. Asset paths inside the bundle's files
/// resolve inside the bundle. Bundles come from outside: every size, name and the index are checked
/// when it opens (see BundleArchive), and a bundle that fails a check is refused with one error line.
/// Loaders and the component registry are those of the current runtime's content module.
class ContentBundle {
 public:
  static constexpr const char* kIndexFile = "index.json";

  ~ContentBundle();
  ContentBundle(const ContentBundle&) = delete;
  ContentBundle& operator=(const ContentBundle&) = delete;

  /// Null (with one error line) when the file is missing, too large or not an acceptable bundle.
  static std::unique_ptr<ContentBundle> LoadFromFile(const std::filesystem::path& file);
  /// The same from bytes in memory; `name` is used in log lines.
  static std::unique_ptr<ContentBundle> LoadFromMemory(std::string bytes, std::string name = "(memory)");

  const std::string& name() const { return name_; }
  bool isLoaded() const { return cache_ != nullptr; }
  /// The object names of the index, sorted.
  std::vector<std::string> GetAllAssetNames() const;
  bool Contains(std::string_view objectName) const { return index_.find(objectName) != index_.end(); }

  /// The named object, or null: a warning when the bundle has no such object, an error line when it
  /// cannot be loaded or is not a T. Loading the same name twice gives the same object.
  template <class T>
  std::shared_ptr<T> LoadAsset(std::string_view objectName) {
    std::shared_ptr<Object> asset = LoadAs(objectName, std::type_index(typeid(T)));
    std::shared_ptr<T> typed = std::dynamic_pointer_cast<T>(asset);
    if (asset && !typed) ReportWrongType(objectName, std::type_index(typeid(T)));
    return typed;
  }
  std::shared_ptr<Object> LoadAsset(std::string_view objectName) {
    return LoadAs(objectName, std::type_index(typeid(Object)));
  }

  /// The pixel size of an object stored as a PNG entry, read from the entry's header without
  /// decoding it; false when the bundle has no such object or it is not a PNG file. Lets a caller
  /// refuse an image before the decoder allocates its pixels.
  bool ImageSize(std::string_view objectName, int& width, int& height) const;

  /// Closes the bundle. Loaded objects stay usable unless `unloadAllLoadedObjects`, which marks
  /// each of them destroyed (their weak handles test false). Later loads return null.
  void Unload(bool unloadAllLoadedObjects);

 private:
  ContentBundle(std::shared_ptr<BundleArchive> archive,
                std::map<std::string, std::string, std::less<>> index);
  std::shared_ptr<Object> LoadAs(std::string_view objectName, std::type_index type);
  void ReportWrongType(std::string_view objectName, std::type_index type) const;

  std::string name_;
  std::shared_ptr<BundleArchive> archive_;
  std::shared_ptr<AssetCache> cache_;
  std::map<std::string, std::string, std::less<>> index_;  // object name -> entry path
  std::shared_ptr<const int> openToken_;  // lives while the bundle is open (the module counts them)
};

}  // namespace engine
