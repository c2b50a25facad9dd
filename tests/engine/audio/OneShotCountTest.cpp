/*
 * Checks the audio world's tally of one-shots, which is keyed by clip name and holds a count and
 * the time of the first play.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

using namespace engine;

TEST(OneShotCount, EveryOneShotIsCountedByClipWithTheTimeOfItsFirstFrame) {
  Runtime rt;
  auto& source = GameObject::Create("Speaker").AddComponent<AudioSource>();
  const auto clip = [](const char* name) { return AudioClip::Create(name, std::vector<float>(100), 1, 1000); };
  const auto glass = clip("glass");
  // Moves the clock off zero, so a recorded time of 0.25 cannot be mistaken for an unset one.
  rt.Tick(0.25f);
  source.PlayOneShot(glass);
  rt.Tick(0.25f);
  // A repeat at 0.5 s raises the count but must keep the first time.
  source.PlayOneShot(glass, 0.5f);
  source.PlayOneShot(clip("thud"));
  source.PlayOneShot(nullptr);  // refused: not counted
  const auto& shots = rt.Module<AudioWorld>().oneShots();
  ASSERT_EQ(shots.size(), 2u);
  EXPECT_EQ(shots.at("glass").count, 2);
  EXPECT_DOUBLE_EQ(shots.at("glass").firstTime, 0.25);
  EXPECT_EQ(shots.at("thud").count, 1);
  EXPECT_DOUBLE_EQ(shots.at("thud").firstTime, 0.5);
}

}  // namespace
