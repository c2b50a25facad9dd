/*
 * Carries a map choice from the menu to the driving scene as an index and a name, since each side
 * builds its own catalogue. Choose stores the pair, Resolve turns it into a template, and Write
 * reports what the last Resolve settled on.
 */
#include "game/gameplay/MapChoice.h"

#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/gameplay/QB_GameInfo.h"

namespace Norvane {
namespace {

/// The catalogue's name of the configured map, else its template's path.
std::string ConfiguredName(const QB_GameInfo* catalogue,
                           const std::shared_ptr<engine::Template>& configured) {
  // With no configured template the reported name stays empty; otherwise entries are matched by
  // template pointer, not by path.
  if (!configured) return {};
  if (catalogue) {
    for (const MapInfo& map : catalogue->mapInfos) {
      if (map.mapTemplate == configured) return map.name;
    }
  }
  return configured->path();
}

}  // namespace

MapChoice::MapChoice(engine::Runtime& runtime) {
  runtime.AddReportContributor("map", [this](nlohmann::json& section) { Write(section); });
}

void MapChoice::Choose(int mapId, std::string name) {
  index_ = mapId;
  name_ = std::move(name);
}

std::shared_ptr<engine::Template> MapChoice::Resolve(const QB_GameInfo* catalogue,
                                                     const std::shared_ptr<engine::Template>& configured) {
  // The configured map is recorded first, so both fallback returns below already have the right
  // report values.
  builtChosen_ = false;
  builtName_ = ConfiguredName(catalogue, configured);
  if (!index_) return configured;
  const int index = *index_;
  const MapInfo* map = catalogue && index >= 0 && static_cast<std::size_t>(index) < catalogue->mapInfos.size()
                           ? &catalogue->mapInfos[static_cast<std::size_t>(index)]
                           : nullptr;
  // The name check catches a list that has shifted: index 3 may now hold another map.
  if (!map || map->name != name_ || !map->mapTemplate) {
    engine::Log::Warning(
        "The chosen map \"{}\" (list index {}) is not available; the scene's own map is built", name_, index);
    return configured;
  }
  builtChosen_ = true;
  builtName_ = map->name;
  return map->mapTemplate;
}

void MapChoice::Write(nlohmann::json& section) const {
  section["name"] = builtName_;
  section["chosen"] = builtChosen_;
}

}  // namespace Norvane
