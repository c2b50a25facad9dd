#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/RuntimeModule.h"

namespace engine {
class Runtime;
class Template;
}  // namespace engine

namespace Norvane {

class QB_GameInfo;

/// The map the player chose in the menu during this run, and the map the driving scene built.
///
/// A map button records its index in the menu's merged catalogue (built-in maps, then mods by
/// folder name) and the map's name. The driving scene looks the same index up in its own merged
/// catalogue: when the entry there still carries that name and a map template, it builds that map;
/// otherwise (no choice in this run, or a mod that no longer loads) it builds its configured map,
/// the latter with one warning line. Adds the report section "map": `name` (the built map's name)
/// and `chosen` (whether it came from the menu).
class MapChoice final : public engine::RuntimeModule {
 public:
  explicit MapChoice(engine::Runtime& runtime);

  void Choose(int mapId, std::string name);
  const std::optional<int>& chosenIndex() const { return index_; }

  /// The template to build: the chosen map's from `catalogue` when it still matches, else
  /// `configured`. Records what was built for the report.
  std::shared_ptr<engine::Template> Resolve(const QB_GameInfo* catalogue,
                                            const std::shared_ptr<engine::Template>& configured);

 private:
  void Write(nlohmann::json& section) const;

  std::optional<int> index_;
  std::string name_;
  std::string builtName_;
  bool builtChosen_ = false;
};

}  // namespace Norvane
