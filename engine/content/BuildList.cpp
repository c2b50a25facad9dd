/*
 * Turns the build file's JSON into the scene list, checking each entry's shape and path before
 * keeping it, so that position in the result is the build index.
 */
#include "engine/content/BuildList.h"

#include <nlohmann/json.hpp>

#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"

namespace engine {

BuildList BuildList::Parse(const std::string& bytes, const std::string& file) {
  nlohmann::json doc;
  try {
    doc = nlohmann::json::parse(bytes);
  } catch (const nlohmann::json::exception& e) {  // a syntax fault, or a number beyond double range
    Log::Error("{}: {}", file, e.what());
    return {};
  }
  // For a non-object, end() is only a placeholder; the is_object test comes first in the condition
  // below, so it is not dereferenced.
  const auto it = doc.is_object() ? doc.find("scenes") : doc.end();
  if (!doc.is_object() || it == doc.end() || !it->is_array()) {
    Log::Error("{}: expected {{\"scenes\": [{{\"name\": ..., \"path\": ...}}, ...]}}", file);
    return {};
  }
  std::vector<Scene> scenes;
  for (std::size_t i = 0; i < it->size(); ++i) {
    const nlohmann::json& e = (*it)[i];
    const auto name = e.is_object() ? e.find("name") : e.end();
    const auto path = e.is_object() ? e.find("path") : e.end();
    if (!e.is_object() || name == e.end() || path == e.end() || !name->is_string() || !path->is_string()) {
      // Reports the position in the file, which can differ from the build index: if entry 1 is
      // dropped, entry 2 gets index 1.
      Log::Error("{}: scenes[{}]: expected {{\"name\": text, \"path\": text}}", file, i);
      continue;
    }
    std::string why;
    // get_ref throws on a non-string, so this relies on the type check above.
    if (!ContentPath::IsSafe(path->get_ref<const std::string&>(), &why)) {
      Log::Error("{}: scenes[{}].path: {}", file, i, why);
      continue;
    }
    scenes.push_back(Scene{name->get<std::string>(), path->get<std::string>()});
  }
  return BuildList(std::move(scenes));
}

int BuildList::IndexOf(const std::string& name) const {
  for (std::size_t i = 0; i < scenes_.size(); ++i) {
    // Duplicate names are kept by Parse; the first one is found.
    if (scenes_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace engine
