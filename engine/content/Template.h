#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class AssetCache;
class ComponentRegistry;

/// An object template (a car, a map, a list cell): a document whose objects are instantiated
/// together, usually one root object with children. Loaded from a ".template.json" file of the
/// content folder or of a bundle; asset paths inside it resolve in the tree it came from.
class Template final : public Object {
 public:
  /// `objects` is the document's "objects" array (at least one entry).
  Template(nlohmann::json objects, std::string path, const std::shared_ptr<AssetCache>& cache);

  /// Parses a template file; null with `error` (holding the parser's position) for malformed JSON
  /// or a document without objects.
  static std::shared_ptr<Template> Parse(const std::string& bytes, std::string path,
                                         const std::shared_ptr<AssetCache>& cache, std::string& error);

  const nlohmann::json& objects() const { return objects_; }
  const std::string& path() const { return path_; }
  /// The first root's own pose in the document (where a plain `Instantiate` puts it).
  glm::vec3 position() const;
  glm::quat rotation() const;

  /// The cache its assets load through: the one it came from while that lives, else a cache of its
  /// own over the same files (a template kept after its bundle was unloaded still instantiates).
  std::shared_ptr<AssetCache> assets() const;
  const ComponentRegistry* registry() const { return registry_; }

 private:
  nlohmann::json objects_;
  std::string path_;
  std::weak_ptr<AssetCache> origin_;
  mutable std::shared_ptr<AssetCache> own_;
  std::shared_ptr<const class FileSource> source_;
  std::shared_ptr<const class AssetLoaders> loaders_;
  const ComponentRegistry* registry_;
};

/// Parses a scene or template document: `out` is its "objects" array. False with `error` (the
/// parser's message with line and column, or what is missing) when the file cannot be used.
bool ParseDocument(const std::string& bytes, nlohmann::json& out, std::string& error);

}  // namespace engine
