/*
 * Parses template documents and answers questions about their objects. Parse goes through
 * ParseDocument, which keeps just the "objects" array, and then rejects an empty one. The pose is
 * read from the first entry on each call, and the asset cache is settled only when assets() is
 * called.
 */
#include "engine/content/Template.h"

#include "engine/content/AssetCache.h"
#include "engine/math/Quat.h"

namespace engine {

namespace {
// All or nothing: a list that isn't three long, or that holds a non-number, gives the whole
// fallback, so [1, "x", 3] never yields a half-read vector.
glm::vec3 ReadVec3(const nlohmann::json& entry, const char* key, glm::vec3 fallback) {
  const auto it = entry.find(key);
  if (it == entry.end() || !it->is_array() || it->size() != 3) return fallback;
  glm::vec3 v{};
  for (int i = 0; i < 3; ++i) {
    const auto& e = (*it)[static_cast<std::size_t>(i)];
    if (!e.is_number()) return fallback;
    v[i] = e.get<float>();
  }
  return v;
}
}  // namespace

bool ParseDocument(const std::string& bytes, nlohmann::json& out, std::string& error) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(bytes);
  } catch (const nlohmann::json::exception& e) {  // a syntax fault, or a number beyond double range
    error = e.what();
    return false;
  }
  if (!doc.is_object()) {
    error = "expected a JSON object {\"objects\": [...]}";
    return false;
  }
  auto it = doc.find("objects");
  if (it == doc.end() || !it->is_array()) {
    error = "expected an \"objects\" list";
    return false;
  }
  out = std::move(*it);
  return true;
}

// The cache itself is held weakly, but its source and loaders are shared, so assets() can build
// another one after the first is gone.
Template::Template(nlohmann::json objects, std::string path, const std::shared_ptr<AssetCache>& cache)
    : objects_(std::move(objects)),
      path_(std::move(path)),
      origin_(cache),
      source_(cache ? cache->source() : nullptr),
      loaders_(cache ? cache->loaders() : nullptr),
      registry_(cache ? cache->registry() : nullptr) {}

std::shared_ptr<Template> Template::Parse(const std::string& bytes, std::string path,
                                          const std::shared_ptr<AssetCache>& cache, std::string& error) {
  nlohmann::json objects;
  if (!ParseDocument(bytes, objects, error)) return nullptr;
  if (objects.empty()) {
    error = "a template needs at least one object";
    return nullptr;
  }
  return std::make_shared<Template>(std::move(objects), std::move(path), cache);
}

glm::vec3 Template::position() const {
  if (objects_.empty()) return glm::vec3(0.0f);
  const nlohmann::json& first = objects_.front();
  return first.is_object() ? ReadVec3(first, "position", glm::vec3(0.0f)) : glm::vec3(0.0f);
}

glm::quat Template::rotation() const {
  if (objects_.empty()) return Quat::identity;
  const nlohmann::json& first = objects_.front();
  return first.is_object() ? Quat::Euler(ReadVec3(first, "rotation", glm::vec3(0.0f))) : Quat::identity;
}

std::shared_ptr<AssetCache> Template::assets() const {
  if (auto cache = origin_.lock()) return cache;
  // Built at most once and kept, so later calls share its loaded assets. A template made without a
  // cache has no source and gets null.
  if (!own_ && source_ && loaders_) own_ = std::make_shared<AssetCache>(source_, loaders_, registry_);
  return own_;
}

}  // namespace engine
