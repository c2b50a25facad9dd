/*
 * Checks what a Runtime does around its start and its scene loads. TwoScenes and the startup hooks
 * append to one shared event vector, so the order of hooks and loads can be read from a single
 * sequence. Hooks are added first, run once by an explicit call, and a scene is loaded after them.
 * The second test reads the runtime's own load records instead, which pair a scene with a frame
 * number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"

namespace {

/// Two scenes, "first" and "second"; loading records its name in the runtime's log of events.
class TwoScenes : public engine::SceneLoader {
 public:
  explicit TwoScenes(std::vector<std::string>& events) : events_(events) {}
  int SceneCount() const override { return 2; }
  int BuildIndexOf(const std::string& name) const override {
    return name == "first" ? 0 : name == "second" ? 1 : -1;
  }
  std::string NameOf(int index) const override { return index == 0 ? "first" : "second"; }
  bool Load(int index) override {
    events_.push_back("load " + NameOf(index));
    return true;
  }

 private:
  // Held by reference, so the vector must outlive the loader. The tests declare it first.
  std::vector<std::string>& events_;
};

TEST(StartupHooks, RunOnceInOrderBeforeTheFirstSceneWithTheRuntimeCurrent) {
  std::vector<std::string> events;
  engine::Runtime rt;
  TwoScenes scenes(events);
  rt.SetSceneLoader(&scenes);
  rt.AddStartupHook("analytics", [&](engine::Runtime& r) {
    EXPECT_EQ(engine::Runtime::TryCurrent(), &r);
    events.push_back("analytics");
  });
  rt.AddStartupHook("ads", [&](engine::Runtime&) { events.push_back("ads (first)"); });
  rt.AddStartupHook("ads", [&](engine::Runtime&) { events.push_back("ads"); });  // replaces
  EXPECT_FALSE(rt.startupHooksRan());

  EXPECT_TRUE(rt.RunStartupHooks());
  rt.LoadSceneNow(0);
  EXPECT_FALSE(rt.RunStartupHooks()) << "only once";
  EXPECT_TRUE(rt.startupHooksRan());
  // The second "ads" hook took the place of the first, so "ads (first)" is missing and the order
  // after "analytics" is kept.
  EXPECT_EQ(events, (std::vector<std::string>{"analytics", "ads", "load first"}));

  engine::LogCapture log;
  // Registration is closed once the hooks have run: adding one logs an error with the quoted name,
  // and a further run leaves the three events as they are.
  rt.AddStartupHook("late", [&](engine::Runtime&) { events.push_back("late"); });
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "\"late\""), 1u);
  rt.RunStartupHooks();
  EXPECT_EQ(events.size(), 3u) << "a hook added after start-up never runs";
}

TEST(SceneLoads, EveryLoadIsRecordedWithTheFrameAtWhoseEndItHappened) {
  std::vector<std::string> events;
  engine::Runtime rt;
  TwoScenes scenes(events);
  rt.SetSceneLoader(&scenes);
  rt.LoadSceneNow(0);
  for (int i = 0; i < 3; ++i) rt.Tick(1.0f / 60);
  engine::SceneManager::LoadScene("second");
  rt.Tick(1.0f / 60);
  ASSERT_EQ(rt.sceneLoads().size(), 2u);
  EXPECT_EQ(rt.sceneLoads()[0].name, "first");
  EXPECT_EQ(rt.sceneLoads()[0].buildIndex, 0);
  EXPECT_EQ(rt.sceneLoads()[0].frame, 0);
  EXPECT_EQ(rt.sceneLoads()[1].name, "second");
  EXPECT_EQ(rt.sceneLoads()[1].buildIndex, 1);
  // The request comes after three frames and is carried out at the end of the fourth, hence 4. The
  // direct load before any Tick is recorded with frame 0.
  EXPECT_EQ(rt.sceneLoads()[1].frame, 4);
}

}  // namespace
