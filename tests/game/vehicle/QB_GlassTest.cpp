/*
 * Checks how window glass breaks when a soft body reports enough deformation, and that the shipped
 * cars are wired for it. Tests fire the body's deformation event with a chosen average. The glass
 * then swaps window materials, plays a sound, lets go of a particle burst and removes itself at
 * the end of the frame. Results are read from the renderers, the audio source, the burst and the
 * counters in the scene's runtime. Anything asked of the glass itself has to be asked before the
 * next step.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/vehicle/GlassRunStats.h"
#include "game/vehicle/QB_CollisionSound.h"
#include "game/vehicle/QB_Glass.h"
#include "tests/game/vehicle/CarScene.h"

namespace {

using Norvane::GlassRunStats;
using Norvane::QB_Glass;
using Norvane::QB_SoftBody;

// Node 0 lies at the local origin, which the burst test relies on when it measures the offset from
// that node. The node count is set first, because the loop writes into the arrays by index.
std::shared_ptr<OvTruss> SmallTruss() {
  auto truss = OvTruss::CreateAsset();
  truss->SetNodeCount(3);
  for (int i = 0; i < 3; ++i) {
    truss->nodePosition[i] = glm::vec3(static_cast<float>(i), 0.0f, 0.0f);
    truss->nodeMass[i] = 1.0f;
  }
  return truss;
}

// Each slot gets its own material, so a comparison by pointer tells exactly which slot was
// swapped.
std::vector<std::shared_ptr<engine::Material>> Slots(int count) {
  std::vector<std::shared_ptr<engine::Material>> slots;
  for (int i = 0; i < count; ++i) slots.push_back(engine::Material::Create("slot" + std::to_string(i)));
  return slots;
}

/// A body object at (2, 1, 0) with a small truss, an audio source and two window renderers on
/// children (windows in slot 1 of three and in slot 0 of one), and its glass, wired the way a car
/// template wires it. `configure` changes the glass before it starts.
struct GlassRig {
  // Separate from construction so that a test can pass its own changes, or use the scene without
  // building the car at all.
  void Build(const std::function<void(QB_Glass&)>& configure = {}) {
    // Inactive while it is being wired, so the components do not start with half their fields set.
    car.SetActive(false);
    car.transform().SetPosition({2.0f, 1.0f, 0.0f});
    car.AddComponent<QB_SoftBody>().truss = SmallTruss();
    source = &car.AddComponent<engine::AudioSource>();
    source->SetPlayOnAwake(false);
    for (const int slots : {3, 1}) {
      engine::GameObject& child = engine::GameObject::Create("Window" + std::to_string(slots));
      child.transform().SetParent(&car.transform(), false);
      auto& renderer = child.AddComponent<engine::MeshRenderer>();
      renderer.SetSharedMaterials(Slots(slots));
      renderers.push_back(&renderer);
    }
    glass = &car.AddComponent<QB_Glass>();
    glass->threshold = 0.5f;
    glass->sounds = {clip};
    glass->audioSource = source;
    // Runs parallel to the renderers: entry i is the slot to swap on renderer i, here the middle
    // one of three and the sole one of the second window.
    glass->materialNumbers = {1, 0};
    glass->brokenMaterial = broken;
    glass->renderers = {renderers[0], renderers[1]};
    glass->particles = engine::Resources::Load<engine::Template>("templates/glass-burst.template.json");
    glass->particlesPosition = {0.0f, 0.5f, 0.0f};
    // Runs after the defaults and before activation, so a case can take away one piece and the
    // glass starts without it.
    if (configure) configure(*glass);
    car.SetActive(true);
    scene.Step();  // starts the glass
    body = car.GetComponent<QB_SoftBody>();
  }

  // Hands the average straight to the listeners, so no real crash has to be simulated.
  void Deform(float average) { body->OnDeformation.Invoke(average); }
  // Takes a pointer to one of the counter getters and calls it on the module of this rig's
  // runtime. The result is narrowed to int so it compares with plain literals.
  int stat(std::int64_t (GlassRunStats::*count)() const) {
    return static_cast<int>((scene.runtime().Module<GlassRunStats>().*count)());
  }

  // Declared first because the car object and the materials below are created while the scene
  // exists.
  vehicle_test::CarScene scene;
  engine::GameObject& car = engine::GameObject::Create("Car");
  std::shared_ptr<engine::AudioClip> clip =
      engine::AudioClip::Create("crack", std::vector<float>(2205, 0.5f), 1, 22050);
  std::shared_ptr<engine::Material> broken = engine::Material::Create("broken", "transparent");
  engine::AudioSource* source = nullptr;
  std::vector<engine::MeshRenderer*> renderers;
  // Valid until the step after a break. From then on ask the car for the component, as this
  // pointer is left dangling.
  QB_Glass* glass = nullptr;
  QB_SoftBody* body = nullptr;
};

class GlassTest : public ::testing::Test, protected GlassRig {};

TEST_F(GlassTest, BreaksFromTheThresholdOn) {
  struct Case {
    float average;
    bool breaks;
  };
  for (const Case c : {Case{0.0f, false}, Case{0.4999f, false}, Case{0.5f, true}, Case{3.0f, true}}) {
    SCOPED_TRACE(c.average);
    // A new object for each case, because glass breaks once and is then removed. It has no sounds,
    // windows or burst, so breaking must not depend on them.
    engine::GameObject& other = engine::GameObject::Create("Other");
    other.SetActive(false);
    other.AddComponent<QB_SoftBody>().truss = SmallTruss();
    auto& g = other.AddComponent<QB_Glass>();
    g.threshold = 0.5f;
    other.SetActive(true);
    // The glass has to start before the event is fired, or it would not be listening yet.
    scene.Step();
    other.GetComponent<QB_SoftBody>()->OnDeformation.Invoke(c.average);
    // Read before the next step, while a broken glass still exists.
    EXPECT_EQ(g.broken(), c.breaks);
  }
}

TEST_F(GlassTest, ABreakSwapsEverySlotPlaysOnceReleasesTheBurstAndRemovesTheGlass) {
  Build();
  // Kept in a local because the glass is gone after the step below, while the burst lives on.
  engine::ParticleSystem* burst = glass->burst();
  ASSERT_NE(burst, nullptr);
  EXPECT_FALSE(burst->isPlaying());
  // Copies, not references, so they still hold the old materials after the swap.
  const std::vector<std::shared_ptr<engine::Material>> before0 = renderers[0]->sharedMaterials();
  const std::vector<std::shared_ptr<engine::Material>> before1 = renderers[1]->sharedMaterials();

  // Two qualifying steps in one frame: the glass breaks in the first, the second finds it broken.
  Deform(0.6f);
  Deform(0.9f);
  EXPECT_TRUE(glass->broken());
  ASSERT_EQ(source->voices().size(), 1u);
  EXPECT_EQ(source->voices()[0].clip, clip);
  // One-shots are played at the class's own volume scale, not at the full volume of the source.
  EXPECT_FLOAT_EQ(source->voices()[0].volumeScale, QB_Glass::kSoundVolumeScale);
  EXPECT_EQ(renderers[0]->sharedMaterials()[0], before0[0]);
  EXPECT_EQ(renderers[0]->sharedMaterials()[1], broken);
  EXPECT_EQ(renderers[0]->sharedMaterials()[2], before0[2]);
  EXPECT_EQ(renderers[1]->sharedMaterials()[0], broken);
  EXPECT_NE(before1[0], broken);
  EXPECT_TRUE(burst->isPlaying());
  EXPECT_EQ(burst->playRequestCount(), 1u);
  // The burst must leave the car's hierarchy at the break, otherwise it would be carried along
  // with the body.
  EXPECT_EQ(burst->transform().parent(), nullptr);
  EXPECT_EQ(stat(&GlassRunStats::broken), 1);
  EXPECT_EQ(stat(&GlassRunStats::sounds), 1);
  EXPECT_EQ(stat(&GlassRunStats::bursts), 1);

  // Removed at the end of the frame; the burst and the broken windows stay.
  scene.Step();
  EXPECT_EQ(car.GetComponent<QB_Glass>(), nullptr);
  // The body's event still exists, but the removed glass must no longer listen: the count stays at
  // 1.
  Deform(1.0f);
  EXPECT_EQ(stat(&GlassRunStats::broken), 1);
  EXPECT_EQ(renderers[1]->sharedMaterials()[0], broken);
  EXPECT_GT(burst->particleCount(), 0);
}

TEST_F(GlassTest, TheBurstWaitsOnTheFirstNodeUntilTheBreak) {
  Build();
  engine::ParticleSystem* burst = glass->burst();
  ASSERT_NE(burst, nullptr);
  engine::Transform* node = body->nodeBinds[0].get();
  EXPECT_EQ(burst->transform().parent(), node);
  EXPECT_FALSE(burst->playOnAwake());
  // Made at particlesPosition above the body's start position (node 0 sits at it).
  const glm::vec3 offset = burst->transform().position() - node->position();
  EXPECT_NEAR(offset.y, 0.5f, 1e-3f);
  // It rides with the node while the body falls.
  scene.Step(10);
  // The body has fallen for 0.2 s, so an unchanged offset shows that the burst moved with the node
  // and did not stay where it was made.
  EXPECT_NEAR(glm::length(burst->transform().position() - node->position() - offset), 0.0f, 1e-3f);
  Deform(1.0f);
  const glm::vec3 released = burst->transform().position();
  scene.Step(10);
  // After the release the position in the world stays fixed while the body goes on falling.
  EXPECT_NEAR(glm::length(burst->transform().position() - released), 0.0f, 1e-5f);
}

TEST(GlassPieces, MissingPiecesAreSkippedWithoutALogLine) {
  struct Case {
    const char* name;
    std::function<void(QB_Glass&)> configure;
    bool sound;
    bool burst;
  };
  // The two flags are the pieces that must still work: losing the sound must not cost the burst,
  // nor the other way round. In the slot cases both remain and just the material swap is skipped.
  const std::vector<Case> cases{
      {"no sounds", [](QB_Glass& g) { g.sounds.clear(); }, false, true},
      {"a missing clip", [](QB_Glass& g) { g.sounds = {nullptr}; }, false, true},
      {"no audio source", [](QB_Glass& g) { g.audioSource = nullptr; }, false, true},
      {"no burst template", [](QB_Glass& g) { g.particles = nullptr; }, true, false},
      {"slots out of range and short of entries", [](QB_Glass& g) { g.materialNumbers = {7}; }, true, true},
      {"a negative slot",
       [](QB_Glass& g) {
         g.materialNumbers = {-1, -1};
       },
       true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new rig for each case brings a new runtime, so the counters start at zero and can be
    // compared with 0 or 1.
    GlassRig t;
    t.Build(c.configure);
    // Reset after the build, so that only messages from the break are counted.
    engine::Log::ResetCounts();
    const auto before0 = t.renderers[0]->sharedMaterials();
    const auto before1 = t.renderers[1]->sharedMaterials();
    t.Deform(1.0f);
    EXPECT_TRUE(t.glass->broken());
    EXPECT_EQ(t.stat(&GlassRunStats::sounds), c.sound ? 1 : 0);
    EXPECT_EQ(t.stat(&GlassRunStats::bursts), c.burst ? 1 : 0);
    // Picks out the two slot cases: {7} has one entry for two windows, and slot 7 does not exist
    // among three; {-1, -1} is negative. The size is tested first, so entry 0 is read only when
    // there are two.
    if (t.glass->materialNumbers.size() != 2 || t.glass->materialNumbers[0] < 0) {
      EXPECT_EQ(t.renderers[0]->sharedMaterials(), before0);
      EXPECT_EQ(t.renderers[1]->sharedMaterials(), before1);
    }
    EXPECT_EQ(engine::Log::ErrorCount(), 0u);
    EXPECT_EQ(engine::Log::WarningCount(), 0u);
  }
}

TEST(ShippedGlass, EveryCarTemplateWiresItsWindowsAndImpactSounds) {
  for (const char* path :
       {"templates/Cars/Sedan/Base.template.json", "templates/Cars/Sedan/Sport.template.json",
        "templates/Cars/Compact/Base.template.json", "templates/Cars/Compact/Rally.template.json",
        "templates/Cars/Lattice/Base.template.json", "templates/democar.template.json"}) {
    SCOPED_TRACE(path);
    vehicle_test::CarScene scene;
    engine::GameObject& car = scene.SpawnCar(path);
    scene.Step();
    QB_Glass* glass = car.GetComponent<QB_Glass>();
    // An ASSERT leaves the whole test, so the first template that fails one hides the results of
    // those after it.
    ASSERT_NE(glass, nullptr);
    EXPECT_GT(glass->threshold, 0.0f);
    EXPECT_LT(glass->threshold, 1.0f);
    ASSERT_FALSE(glass->sounds.empty());
    EXPECT_NE(glass->sounds[0], nullptr);
    EXPECT_NE(glass->audioSource.get(), nullptr);
    ASSERT_EQ(glass->renderers.size(), glass->materialNumbers.size());
    ASSERT_FALSE(glass->renderers.empty());
    ASSERT_NE(glass->brokenMaterial, nullptr);
    EXPECT_EQ(glass->brokenMaterial->shader(), "transparent");
    for (std::size_t i = 0; i < glass->renderers.size(); ++i) {
      const engine::MeshRenderer* renderer = glass->renderers[i].get();
      ASSERT_NE(renderer, nullptr);
      // A negative number turns into a huge one in this cast, so the range check below catches it
      // as well.
      const auto slot = static_cast<std::size_t>(glass->materialNumbers[i]);
      ASSERT_LT(slot, renderer->sharedMaterials().size());
      // The slot to be swapped must hold see-through material before the break too; an opaque one
      // would mean the number points at bodywork.
      EXPECT_EQ(renderer->sharedMaterials()[slot]->shader(), "transparent");
      // One submesh per material slot, so that swapping a slot changes one part of the mesh.
      EXPECT_EQ(renderer->GetComponent<engine::MeshFilter>()->sharedMesh()->subMeshCount(),
                static_cast<int>(renderer->sharedMaterials().size()));
    }
    ASSERT_NE(glass->burst(), nullptr);
    EXPECT_FALSE(glass->burst()->isPlaying());
    const auto* sound = car.GetComponent<Norvane::QB_CollisionSound>();
    ASSERT_NE(sound, nullptr);
    EXPECT_NE(sound->source(), nullptr);
    // These are the lowest strengths of the three grades, so a template that raised the light
    // limit above 1 would fail here.
    for (float strength : {1.0f, 5.0f, 9.0f})
      EXPECT_NE(sound->Grade(strength), Norvane::QB_CollisionSound::ImpactGrade::None);
  }
}

}  // namespace
