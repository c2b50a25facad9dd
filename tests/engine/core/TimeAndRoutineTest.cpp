/*
 * Checks the frame clock, coroutines and events. The time tests feed Tick with chosen frame
 * lengths and count the fixed steps or read the Time values that result. Blinker is a coroutine
 * that notes the scaled time whenever it resumes, so the routine tests can see when its waits end
 * and whether it is still registered with the runtime. The event test needs no runtime and changes
 * the subscriber list from inside a handler.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Routine;
using engine::Runtime;

class StepCounter : public Component {
 public:
  int fixed = 0;

 protected:
  void FixedUpdate() override {
    ++fixed;
    // Inside a fixed step DeltaTime reports the step length, not the frame length, so movement
    // code can use the same call in both callbacks.
    EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), engine::Time::FixedDeltaTime());
  }
};

struct ScaleCase {
  float timeScale;
  int frames;
  int expectedSteps;
};

class FixedSteps : public ::testing::TestWithParam<ScaleCase> {};

// Scaled time is what fills the fixed steps: 60 frames at scale 0.5 give 0.5 s, and 0.5 / 0.02 is
// 25 steps. The component's count and the runtime's count must agree, so a step calls FixedUpdate
// once.
TEST_P(FixedSteps, CountFollowsScaledTime) {
  const ScaleCase c = GetParam();
  Runtime rt;
  auto& counter = GameObject::Create().AddComponent<StepCounter>();
  engine::Time::SetTimeScale(c.timeScale);
  for (int i = 0; i < c.frames; ++i) rt.Tick(1.0f / 60);
  EXPECT_EQ(counter.fixed, c.expectedSteps);
  EXPECT_EQ(rt.time().fixedStepCount, c.expectedSteps);
}

// 60 frames of 1/60 s = 1 s of unscaled time: 50 fixed steps of 0.02 s at scale 1.
INSTANTIATE_TEST_SUITE_P(Scales, FixedSteps,
                         ::testing::Values(ScaleCase{1.0f, 60, 50}, ScaleCase{0.5f, 60, 25}, ScaleCase{0.0f, 60, 0},
                                           ScaleCase{2.0f, 60, 100}));

TEST(Time, LongFrameIsCappedAndUnscaledTimeRunsAtScaleZero) {
  Runtime rt;
  engine::Time::SetTimeScale(0);
  rt.Tick(0.1f);
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), 0.0f);
  EXPECT_FLOAT_EQ(engine::Time::UnscaledDeltaTime(), 0.1f);
  EXPECT_FLOAT_EQ(engine::Time::UnscaledTime(), 0.1f);
  engine::Time::SetTimeScale(1);
  rt.Tick(5.0f);  // a hitch: at most maximumDeltaTime of game time
  EXPECT_FLOAT_EQ(engine::Time::DeltaTime(), engine::Time::MaximumDeltaTime());
  // A negative scale is stored as 0, so game time can stop but not run backwards.
  engine::Time::SetTimeScale(-3);
  EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
}

class Blinker : public Component {
 public:
  std::vector<float> wakes;  // scaled time at each resumption
  bool innerDone = false;
  bool finished = false;

  Routine Inner() {
    co_await engine::NextFrame{};
    innerDone = true;
  }
  Routine Run() {
    wakes.push_back(engine::Time::ElapsedTime());
    co_await engine::WaitForSeconds{0.5f};
    wakes.push_back(engine::Time::ElapsedTime());
    // Awaiting a routine suspends this one until the inner one ends. Inner waits for the next
    // frame, so the third wake comes one frame after the second.
    co_await Inner();
    wakes.push_back(engine::Time::ElapsedTime());
    co_await engine::EndOfFrame{};
    finished = true;
  }
};

TEST(Routines, WaitForSecondsFollowsScaledTime) {
  for (const float scale : {1.0f, 0.5f}) {
    // A new runtime for each scale starts the clock, the frame count and the time scale afresh.
    Runtime rt;
    auto& b = GameObject::Create().AddComponent<Blinker>();
    engine::Time::SetTimeScale(scale);
    b.StartCoroutine(b.Run());
    ASSERT_EQ(b.wakes.size(), 1u);  // ran to its first wait at once
    int frames = 0;
    // The frame limit turns a wait that never ends into a failed expectation instead of a hang.
    while (b.wakes.size() < 2 && frames < 1000) {
      rt.Tick(1.0f / 60);
      ++frames;
    }
    // 0.5 s of game time: 30 frames at scale 1, 60 at scale 0.5 (+/- one frame of rounding).
    EXPECT_NEAR(frames, 30 / scale, 1.0) << "scale " << scale;
    EXPECT_GE(b.wakes[1], 0.5f - 1e-4f);
    // This single frame finishes Inner, resumes Run for its third wake and then reaches the
    // end-of-frame wait.
    rt.Tick(1.0f / 60);
    EXPECT_TRUE(b.innerDone);
    EXPECT_EQ(b.wakes.size(), 3u);
    EXPECT_TRUE(b.finished);  // the end-of-frame wait resumed in the same frame
  }
}

TEST(Routines, NeverResumeAtTimeScaleZeroAndDieWithOwner) {
  Runtime rt;
  GameObject& go = GameObject::Create();
  auto& b = go.AddComponent<Blinker>();
  engine::Time::SetTimeScale(0);
  b.StartCoroutine(b.Run());
  // 120 frames are two seconds of real time, but the wait counts scaled time and stays at zero.
  // The routine remains registered until its owner is destroyed.
  for (int i = 0; i < 120; ++i) rt.Tick(1.0f / 60);
  EXPECT_EQ(b.wakes.size(), 1u);
  EXPECT_EQ(rt.routines().count(), 1u);
  engine::Destroy(go);
  rt.Tick(1.0f / 60);
  EXPECT_EQ(rt.routines().count(), 0u);
}

TEST(Routines, StopByHandleAndDeactivation) {
  Runtime rt;
  GameObject& go = GameObject::Create();
  auto& b = go.AddComponent<Blinker>();
  const auto h = b.StartCoroutine(b.Run());
  EXPECT_TRUE(h);
  // Stopping removes the routine at once, without a Tick. Deactivating the object below has the
  // same effect on the routine started after it.
  b.StopCoroutine(h);
  EXPECT_EQ(rt.routines().count(), 0u);
  b.StartCoroutine(b.Run());
  go.SetActive(false);
  EXPECT_EQ(rt.routines().count(), 0u);
  engine::LogCapture log;
  EXPECT_FALSE(b.StartCoroutine(b.Run()));  // inactive objects start no routines
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

TEST(Events, SubscribersAddAndRemoveWhileRaising) {
  engine::Event<int> e;
  std::vector<int> seen;
  // Declared before the first handler, which captures it by reference and reads it only when
  // raised. By then the second Add has filled it in.
  engine::Event<int>::Token second = 0;
  e.Add([&](int v) {
    seen.push_back(v);
    e.Remove(second);
  });
  second = e.Add([&](int v) { seen.push_back(v * 10); });
  EXPECT_TRUE(e.HasSubscribers());
  // The first handler records 1 and removes the second before its turn, so 10 is never recorded.
  // On the next raise the same token is removed again, which has no effect.
  e.Invoke(1);
  e.Invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 2}));
}

}  // namespace
