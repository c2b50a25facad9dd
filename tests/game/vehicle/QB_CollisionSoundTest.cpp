/*
 * Checks how the strength of an impact picks a clip and how a cooldown holds back the next sound.
 * The sound and a soft body sit on a child object, the audio source on its parent. Hits go through
 * the body's collision event to the sound, and the results are read from the source's voices and
 * the played counters. Cases share one object and one clock, so each has to end with the cooldown
 * expired and the time scale at 1.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/vehicle/QB_CollisionSound.h"
#include "tests/game/vehicle/CarScene.h"

namespace {

using Grade = Norvane::QB_CollisionSound::ImpactGrade;
using Norvane::QB_CollisionSound;
using Norvane::QB_SoftBody;

std::shared_ptr<engine::AudioClip> Clip(const char* name) {
  return engine::AudioClip::Create(name, std::vector<float>(22050, 0.1f), 1, 22050);
}

/// A body on a child of an object that holds the audio source (the sound finds it on the parent),
/// with the three clips set; frames of 0.02 s advance the clock.
class CollisionSoundTest : public ::testing::Test {
 protected:
  CollisionSoundTest() {
    parent.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
    // Stays inactive until the truss and the clips are assigned, so that activation finds both
    // components complete.
    child.SetActive(false);
    child.transform().SetParent(&parent.transform(), false);
    auto truss = OvTruss::CreateAsset();
    truss->SetNodeCount(3);
    for (int i = 0; i < 3; ++i) {
      truss->nodePosition[i] = glm::vec3(static_cast<float>(i), 1.0f, 0.0f);
      truss->nodeMass[i] = 1.0f;
    }
    child.AddComponent<QB_SoftBody>().truss = truss;
    sound = &child.AddComponent<QB_CollisionSound>();
    sound->lightImpactSound = light;
    sound->mediumImpactSound = medium;
    sound->heavyImpactSound = heavy;
    child.SetActive(true);
    scene.Step(20);  // past the first cooldown from time 0
  }

  // Fires the body's event instead of calling the handler, so a hit has an effect only if the
  // sound has subscribed.
  void Hit(float strength) {
    child.GetComponent<QB_SoftBody>()->OnCollision.Invoke(strength, glm::vec3(0.0f));
  }
  /// The clip of the last one-shot started on the source, or null.
  std::shared_ptr<engine::AudioClip> LastClip() const {
    const auto& voices = sound->source()->voices();
    return voices.empty() ? nullptr : voices.back().clip;
  }
  std::size_t Voices() const { return sound->source()->voices().size(); }

  // Members are built in declaration order, so the scene has to stand before the two objects
  // created below it.
  vehicle_test::CarScene scene;
  engine::GameObject& parent = engine::GameObject::Create("Car");
  engine::GameObject& child = engine::GameObject::Create("Body");
  std::shared_ptr<engine::AudioClip> light = Clip("light"), medium = Clip("medium"), heavy = Clip("heavy");
  QB_CollisionSound* sound = nullptr;
};

TEST_F(CollisionSoundTest, GradesByStrength) {
  ASSERT_EQ(sound->source(), parent.GetComponent<engine::AudioSource>());
  struct Case {
    float strength;
    Grade grade;
    std::shared_ptr<engine::AudioClip> clip;
  };
  // A boundary value belongs to the higher grade: 4.99 is still Light, 5.0 is already Medium. A
  // null clip marks a strength that must start no voice.
  for (const Case& c : {Case{0.5f, Grade::None, nullptr}, Case{1.0f, Grade::Light, light},
                        Case{4.99f, Grade::Light, light}, Case{5.0f, Grade::Medium, medium},
                        Case{9.0f, Grade::Heavy, heavy}, Case{40.0f, Grade::Heavy, heavy}}) {
    SCOPED_TRACE(c.strength);
    EXPECT_EQ(sound->Grade(c.strength), c.grade);
    const std::size_t before = Voices();
    const int played = sound->played(c.grade);
    Hit(c.strength);
    if (c.clip) {
      EXPECT_EQ(Voices(), before + 1);
      EXPECT_EQ(LastClip(), c.clip);
      EXPECT_EQ(sound->played(c.grade), played + 1);
    } else {
      EXPECT_EQ(Voices(), before);
    }
    scene.Step(15);  // 0.3 s: past the cooldown
  }
}

TEST_F(CollisionSoundTest, CooldownCountsEveryAcceptedEventInScaledTime) {
  struct Case {
    const char* name;
    float timeScale;
    float first;
    int stepsBetween;  // 0.02 s frames of real time
    float second;
    bool secondPlays;
  };
  // The cases bracket the cooldown in scaled seconds: 5 x 0.02 = 0.1 and 15 x 0.02 x 0.5 = 0.15
  // still block, while 11 x 0.02 and 22 x 0.02 x 0.5, both 0.22, let the second hit through.
  for (const Case& c : {Case{"0.1 s later, stronger", 1.0f, 5.0f, 5, 9.0f, false},
                        Case{"a weak event that played nothing blocks", 1.0f, 0.5f, 5, 9.0f, false},
                        Case{"0.22 s later", 1.0f, 5.0f, 11, 9.0f, true},
                        Case{"0.3 s real time in half-speed slow motion", 0.5f, 5.0f, 15, 9.0f, false},
                        Case{"0.44 s real time in half-speed slow motion", 0.5f, 5.0f, 22, 9.0f, true}}) {
    SCOPED_TRACE(c.name);
    engine::Time::SetTimeScale(c.timeScale);
    Hit(c.first);
    // The first hits are 5.0 or 0.5, neither of them heavy, so this counter can move only through
    // the second hit.
    const int heavyBefore = sound->played(Grade::Heavy);
    scene.Step(c.stepsBetween);
    Hit(c.second);
    EXPECT_EQ(sound->played(Grade::Heavy), heavyBefore + (c.secondPlays ? 1 : 0));
    // Restored before the pause so that its 20 frames count as 0.4 s; at half speed they would
    // give 0.2 s.
    engine::Time::SetTimeScale(1.0f);
    scene.Step(20);
  }
}

TEST_F(CollisionSoundTest, WithoutASoftBodyOrClipsNothingPlays) {
  engine::GameObject& bare = engine::GameObject::Create("Bare");
  bare.AddComponent<engine::AudioSource>().SetPlayOnAwake(false);
  auto& alone = bare.AddComponent<QB_CollisionSound>();
  alone.heavyImpactSound = heavy;
  alone.HandleCollision(20.0f, glm::vec3(0.0f));  // called directly: it listens to nothing
  EXPECT_EQ(alone.played(Grade::Heavy), 1);

  // A strength of 20 still grades as heavy, but with no clip neither the counter nor the voices
  // move: played counts sounds started, not hits received.
  sound->heavyImpactSound = nullptr;
  Hit(20.0f);
  EXPECT_EQ(sound->played(Grade::Heavy), 0);
  EXPECT_EQ(Voices(), 0u);
}

}  // namespace
