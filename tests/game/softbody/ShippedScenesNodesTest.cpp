#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "game/GameRegistration.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "tests/support/TempDir.h"

namespace {

using Norvane::QB_SoftBodyManager;

/// The node bytes of one shipped scene after `frames` frames, its bodies' passes run on this
/// thread alone or on the worker team.
struct SceneRun {
  std::vector<unsigned char> bytes;
  int bodies = 0;
  int buildScenes = 0;  ///< scenes in the build list
};

SceneRun RunScene(int buildIndex, bool parallelBodies, int frames) {
  testing_support::TempDir data;
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  RegisterGameComponents(registry);
  auto runtime = std::make_unique<engine::Runtime>(
      engine::RuntimeOptions{.contentRoot = testing_support::ContentDir(), .dataFolder = data.path()});
  RegisterGameLoaders(engine::ContentModule::Install(*runtime, registry));
  runtime->LoadSceneNow(buildIndex);
  SceneRun run;
  run.buildScenes = engine::SceneManager::sceneCountInBuildSettings();
  for (int i = 0; i < frames; ++i) {
    if (QB_SoftBodyManager* manager = QB_SoftBodyManager::Instance()) manager->parallelBodies = parallelBodies;
    runtime->Tick(1.0f / 60.0f);
  }
  if (const QB_SoftBodyManager* manager = QB_SoftBodyManager::Instance()) {
    run.bodies = manager->softBodiesCount();
    run.bytes.resize(manager->nodes.size() * sizeof(Norvane::SoftBodyNode));
    if (!run.bytes.empty()) std::memcpy(run.bytes.data(), manager->nodes.data(), run.bytes.size());
  }
  runtime.reset();
  return run;
}

std::uint64_t Fnv1a(const std::vector<unsigned char>& bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (const unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Every shipped scene past the boot and the menu, driven for two seconds with its bodies' passes
// on this thread alone and then on the worker team: the nodes come out the same to the bit.
TEST(ShippedScenesNodes, OneThreadAndTheTeamGiveTheSameNodes) {
  constexpr int kFrames = 120;
  int scenesWithBodies = 0;
  int buildScenes = 3;
  for (int buildIndex = 2; buildIndex < buildScenes; ++buildIndex) {
    SCOPED_TRACE("build index " + std::to_string(buildIndex));
    const SceneRun alone = RunScene(buildIndex, false, kFrames);
    const SceneRun team = RunScene(buildIndex, true, kFrames);
    buildScenes = alone.buildScenes;
    ASSERT_EQ(alone.bytes.size(), team.bytes.size());
    EXPECT_EQ(alone.bodies, team.bodies);
    EXPECT_TRUE(alone.bytes == team.bytes);
    if (!alone.bytes.empty()) ++scenesWithBodies;
    std::printf("scene %d: %d bodies, %zu node bytes, fnv %016llx\n", buildIndex, alone.bodies, alone.bytes.size(),
                static_cast<unsigned long long>(Fnv1a(alone.bytes)));
  }
  EXPECT_GE(scenesWithBodies, 2);
}

}  // namespace
