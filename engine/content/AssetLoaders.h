#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class AssetCache;
class ComponentRegistry;

/// What a loader gets: the content path, the file's bytes, the cache it loads into (for assets the
/// file refers to) and the component registry. A loader that fails returns null and says why in
/// `error` (one short phrase; the cache adds the path).
struct AssetLoadContext {
  const std::string& path;
  const std::string& bytes;
  AssetCache& cache;
  const ComponentRegistry* registry;
  std::string error;
};

using AssetLoader = std::function<std::shared_ptr<Object>(AssetLoadContext&)>;

/// The asset loaders by file ending (".obj", ".png", ".template.json", ...) and the conversions
/// between asset types (a texture used where a sprite is wanted). The longest matching ending
/// chooses the loader, so ".truss.json" and ".template.json" never clash.
class AssetLoaders {
 public:
  /// Adds a loader, or replaces the one for the same ending. Endings start with '.'.
  void Register(std::string ending, AssetLoader loader);
  /// The loader for a path, or null when no ending matches.
  const AssetLoader* Find(std::string_view path) const;
  /// True when the path ends with a registered ending.
  bool HasKnownEnding(std::string_view path) const;
  /// Endings in the order a path without ending tries them: registration order.
  std::vector<std::string> Endings() const;

  /// Turns an asset of type From into one of type To when a field of type To names it.
  template <class From, class To>
  void Conversion(std::function<std::shared_ptr<To>(const std::shared_ptr<From>&)> convert) {
    conversions_.push_back(ConversionEntry{
        std::type_index(typeid(To)), [](const Object& o) { return dynamic_cast<const From*>(&o) != nullptr; },
        [convert](const std::shared_ptr<Object>& o) -> std::shared_ptr<Object> {
          return convert(std::static_pointer_cast<From>(o));
        }});
  }
  /// The converted asset, or null when no conversion to `target` accepts `asset`.
  std::shared_ptr<Object> Convert(const std::shared_ptr<Object>& asset, std::type_index target) const;

 private:
  struct Entry {
    std::string ending;
    AssetLoader loader;
  };
  struct ConversionEntry {
    std::type_index to;
    std::function<bool(const Object&)> accepts;
    std::function<std::shared_ptr<Object>(const std::shared_ptr<Object>&)> convert;
  };
  std::vector<Entry> entries_;
  std::vector<ConversionEntry> conversions_;
};

}  // namespace engine
