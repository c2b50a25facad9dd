/*
 * Checks that a chosen map is used while the catalogue still lists it, and that the configured map
 * is returned otherwise. A single MapChoice passes from no choice through a valid one to a stale
 * one, and its part of the runtime's report must agree at each step.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/gameplay/MapChoice.h"
#include "game/gameplay/QB_GameInfo.h"
#include "tests/support/TempDir.h"

namespace {

using Norvane::MapChoice;
using Norvane::QB_GameInfo;

// Both templates have the same content, so the comparisons below rest on which object the shared
// pointer refers to.
std::shared_ptr<engine::Template> EmptyTemplate(const std::string& path) {
  return std::make_shared<engine::Template>(nlohmann::json::array({{{"name", "Ground"}}}), path, nullptr);
}

TEST(MapChoice, BuildsTheChosenMapWhileTheMergedCatalogueStillListsItElseTheConfiguredOne) {
  testing_support::TempDir dir;
  engine::Runtime runtime(engine::RuntimeOptions{.dataFolder = dir.path()});
  const auto configured = EmptyTemplate("templates/Maps/Track.template.json");
  const auto mod = EmptyTemplate("MapPrefab.template.json");
  auto catalogue = engine::CreateInstance<QB_GameInfo>();
  catalogue->mapInfos.resize(2);
  catalogue->mapInfos[0].name = "drive";
  catalogue->mapInfos[0].mapTemplate = configured;
  catalogue->mapInfos[1].name = "Alpine";
  catalogue->mapInfos[1].mapTemplate = mod;

  MapChoice& choice = runtime.Module<MapChoice>();
  // Writes a new report per call, so it reflects the latest Resolve.
  const auto report = [&runtime] {
    nlohmann::json out;
    runtime.WriteReport(out);
    return out["map"];
  };
  EXPECT_EQ(choice.Resolve(catalogue.get(), configured), configured);  // no choice in this run
  EXPECT_EQ(report()["name"], "drive");
  EXPECT_EQ(report()["chosen"], false);

  choice.Choose(1, "Alpine");
  EXPECT_EQ(choice.Resolve(catalogue.get(), configured), mod);
  EXPECT_EQ(report()["name"], "Alpine");
  EXPECT_EQ(report()["chosen"], true);

  // The mod no longer loads: its place is taken by another map, or the list is shorter.
  for (const int mapCount : {2, 1}) {
    // Size 2 must come first, as shrinking to 1 discards the second entry. Another name in the
    // same place shows that a matching index is not enough.
    catalogue->mapInfos.resize(static_cast<std::size_t>(mapCount));
    if (mapCount == 2) catalogue->mapInfos[1].name = "Beach";
    engine::LogCapture log;
    EXPECT_EQ(choice.Resolve(catalogue.get(), configured), configured) << mapCount;
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "\"Alpine\""), 1u);
    EXPECT_EQ(report()["chosen"], false);
  }
}

}  // namespace
