/*
 * Drives components through a Runtime one Tick at a time and checks which callbacks they get, in
 * what order and in which frame. Recorder writes each callback as a string into a journal vector,
 * and the tests compare that journal with the expected sequence. Objects, destruction and scene
 * changes go through calls that take no runtime, so a test builds its Runtime before creating
 * anything. Ref handles then show the moment an object dies, and FakeLoader stands in for real
 * scenes so that unloading and loading can be watched through name lookups.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::Runtime;

/// Records every callback it gets into a shared journal.
class Recorder : public Component {
 public:
  // The tag becomes the prefix of every entry, so two recorders can share one journal and still be
  // told apart, as with "A.Update" and "B.Update".
  explicit Recorder(std::vector<std::string>* journal, std::string tag = "R") : journal_(journal), tag_(std::move(tag)) {}
  int updates = 0;
  int fixedUpdates = 0;

 protected:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override {
    ++updates;
    Note("Update");
  }
  void FixedUpdate() override {
    ++fixedUpdates;
    Note("FixedUpdate");
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* what) { journal_->push_back(tag_ + "." + what); }
  // Not owned. OnDestroy still writes through this pointer, so the vector has to outlive the
  // component.
  std::vector<std::string>* journal_;
  std::string tag_;
};

TEST(Lifecycle, CreationRunsSynchronouslyAndStartPrecedesFirstUpdate) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  GameObject& go = GameObject::Create("a");
  go.AddComponent<Recorder>(&j);
  // No Tick has run yet, so both callbacks must have happened inside AddComponent itself.
  EXPECT_EQ(j, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
  rt.Tick(0.02f);
  // One fixed step in this frame: Start comes before both the first FixedUpdate and Update.
  EXPECT_EQ(j, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.Start", "R.FixedUpdate", "R.Update",
                                         "R.LateUpdate"}));
}

TEST(Lifecycle, ComponentOnInactiveObjectIsCreatedOnFirstActivation) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child");
  child.transform().SetParent(&parent.transform());
  // Only the parent is switched off. The child is inactive through the hierarchy, and that alone
  // must hold back even Awake for the component added next.
  parent.SetActive(false);
  auto& r = child.AddComponent<Recorder>(&j);
  rt.Tick(0.02f);
  EXPECT_TRUE(j.empty());
  EXPECT_EQ(r.updates, 0);
  parent.SetActive(true);
  // SetActive delivers the postponed Awake and OnEnable before it returns, with no frame in
  // between.
  EXPECT_EQ(j, (std::vector<std::string>{"R.Awake", "R.OnEnable"}));
  rt.Tick(1.0f / 60);
  EXPECT_EQ(r.updates, 1);
  parent.SetActive(false);
  EXPECT_EQ(j.back(), "R.OnDisable");
  rt.Tick(1.0f / 60);
  EXPECT_EQ(r.updates, 1);
}

TEST(Lifecycle, DisabledComponentGetsNoUpdatesAndStartWaitsForEnable) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  auto& r = GameObject::Create().AddComponent<Recorder>(&j);
  // Awake and OnEnable already ran in AddComponent, so disabling here gives OnDisable at once
  // while Start is still pending. The next Tick must leave the journal unchanged.
  r.SetEnabled(false);
  rt.Tick(1.0f / 60);
  EXPECT_EQ(j, (std::vector<std::string>{"R.Awake", "R.OnEnable", "R.OnDisable"}));
  r.SetEnabled(true);
  rt.Tick(1.0f / 60);
  EXPECT_EQ(j.back(), "R.LateUpdate");
  // Start was postponed by the disabled frame, not dropped, and enabling the component again does
  // not make it run twice.
  EXPECT_EQ(std::count(j.begin(), j.end(), "R.Start"), 1);
}

TEST(Lifecycle, DeferredDestroyKeepsObjectUntilEndOfFrameThenHandlesTestFalse) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  GameObject& go = GameObject::Create("doomed");
  GameObject& child = GameObject::Create("child");
  child.transform().SetParent(&go.transform());
  auto& r = child.AddComponent<Recorder>(&j);
  // One handle watches the destroyed root and the other a component on its child, which shows that
  // destruction reaches down the hierarchy.
  engine::Ref<GameObject> handle(go);
  engine::Ref<Recorder> childHandle(r);
  // Destroy only schedules the removal. The handle stays true until the Tick below has finished,
  // although lookups by name stop finding the object immediately.
  engine::Destroy(go);
  EXPECT_TRUE(handle);
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);  // already out of scene-wide lookups
  rt.Tick(1.0f / 60);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(childHandle);
  EXPECT_EQ(childHandle.get(), nullptr);
  // The last two entries are checked from the back, since teardown must disable the component
  // before destroying it whatever else the frame recorded.
  EXPECT_EQ(j.back(), "R.OnDestroy");
  EXPECT_EQ(j[j.size() - 2], "R.OnDisable");
}

TEST(Lifecycle, DestroyImmediateAndComponentDestroy) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  GameObject& go = GameObject::Create("x");
  auto& a = go.AddComponent<Recorder>(&j, "A");
  auto& b = go.AddComponent<Recorder>(&j, "B");
  engine::Ref<Recorder> ra(a), rb(b);
  // Destroying a component leaves its object and its sibling component alone, so the lookup after
  // the Tick finds b.
  engine::Destroy(a);
  rt.Tick(1.0f / 60);
  EXPECT_FALSE(ra);
  EXPECT_TRUE(rb);
  EXPECT_EQ(go.GetComponent<Recorder>(), &b);
  // Takes effect before returning: the handle is false and OnDestroy is recorded without another
  // Tick.
  engine::DestroyImmediate(go);
  EXPECT_FALSE(rb);
  EXPECT_EQ(j.back(), "B.OnDestroy");
}

TEST(Lifecycle, UpdatesRunInCreationOrderAndNewComponentsWaitForNextFrame) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  GameObject::Create("1").AddComponent<Recorder>(&j, "A");
  GameObject::Create("2").AddComponent<Recorder>(&j, "B");
  rt.Tick(1.0f / 60);
  // Drops the first frame's entries, including the one-off Awake, OnEnable and Start, so that the
  // comparison covers a plain repeat frame.
  j.clear();
  // A callback kind runs over both objects before the next kind begins: A.Update and B.Update come
  // before A.LateUpdate. Code in LateUpdate can therefore rely on the updates of that frame being
  // done.
  rt.Tick(1.0f / 60);
  // The second frame of 1/60 s completes the first 0.02 s fixed step.
  EXPECT_EQ(j, (std::vector<std::string>{"A.FixedUpdate", "B.FixedUpdate", "A.Update", "B.Update", "A.LateUpdate",
                                         "B.LateUpdate"}));
}

TEST(Lifecycle, FindByTypeAndNameSeeOnlyActiveObjects) {
  std::vector<std::string> j;  // outlives the runtime, whose teardown still reports
  Runtime rt;
  GameObject& a = GameObject::Create("a");
  auto& ra = a.AddComponent<Recorder>(&j);
  GameObject& b = GameObject::Create("b");
  auto& rb = b.AddComponent<Recorder>(&j);
  // The result is compared as an ordered vector, so the search must return the components in
  // creation order.
  EXPECT_EQ(engine::FindObjectsOfType<Recorder>(), (std::vector<Recorder*>{&ra, &rb}));
  a.SetActive(false);
  EXPECT_EQ(engine::FindObjectOfType<Recorder>(), &rb);
  // Passing true includes components on inactive objects, so the one on the switched-off object
  // counts again and the size is 2.
  EXPECT_EQ(engine::FindObjectsOfType<Recorder>(true).size(), 2u);
  EXPECT_EQ(GameObject::Find("a"), nullptr);
  EXPECT_EQ(GameObject::Find("b"), &b);
}

TEST(Lifecycle, RuntimeTeardownInvalidatesEveryHandle) {
  // Declared outside the inner block so that it outlives the runtime and can be tested after the
  // teardown.
  engine::Ref<GameObject> handle;
  {
    Runtime rt;
    handle = &GameObject::Create("x");
    EXPECT_TRUE(handle);
  }
  EXPECT_FALSE(handle);
  EXPECT_EQ(Runtime::TryCurrent(), nullptr);
}

/// A scene loader over an in-memory build list of two scenes.
class FakeLoader : public engine::SceneLoader {
 public:
  int SceneCount() const override { return 2; }
  // An unknown name gives -1, which is how the runtime can tell that a requested scene is not in
  // the build list.
  int BuildIndexOf(const std::string& name) const override { return name == "one" ? 0 : name == "two" ? 1 : -1; }
  std::string NameOf(int index) const override { return index == 0 ? "one" : "two"; }
  // Creates one marker object per scene, so a test can tell which scene is loaded by looking up
  // its name.
  bool Load(int index) override {
    GameObject::Create(index == 0 ? "objectOfOne" : "objectOfTwo");
    return true;
  }
};

TEST(Scenes, LoadIsDeferredAndKeptObjectsSurvive) {
  Runtime rt;
  FakeLoader loader;
  rt.SetSceneLoader(&loader);
  // LoadSceneNow loads before it returns, so the marker object can be looked up without a Tick.
  // LoadScene below only queues the change for the end of the frame.
  ASSERT_TRUE(rt.LoadSceneNow("one"));
  GameObject& kept = GameObject::Create("kept");
  engine::DontDestroyOnLoad(kept);
  engine::Ref<GameObject> old(GameObject::Find("objectOfOne"));
  engine::SceneManager::LoadScene("two");
  EXPECT_TRUE(old);
  rt.Tick(1.0f / 60);
  EXPECT_FALSE(old);
  EXPECT_NE(GameObject::Find("kept"), nullptr);
  EXPECT_NE(GameObject::Find("objectOfTwo"), nullptr);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex, 1);
  engine::LogCapture log;
  // A name outside the build list is reported as one logged error that contains the name.
  engine::SceneManager::LoadScene("missing");
  EXPECT_EQ(log.Count(engine::LogLevel::Error, "missing"), 1u);
}

}  // namespace

namespace {

/// Destroys another root object from its OnDestroy, as a manager does with its helper object.
class Owner : public engine::Component {
 public:
  // A handle rather than a raw pointer: get() returns null once the helper is gone, so OnDestroy
  // works whether the unload reaches the owner or the helper first.
  engine::Ref<engine::GameObject> helper;

 protected:
  void OnDestroy() override {
    if (engine::GameObject* h = helper.get()) engine::DestroyImmediate(*h);
    engine::DestroyImmediate(gameObject());  // destroying itself while going is harmless
  }
};

TEST(Scenes, UnloadSurvivesOnDestroyThatDestroysOtherRoots) {
  engine::Runtime rt;
  FakeLoader loader;
  rt.SetSceneLoader(&loader);
  ASSERT_TRUE(rt.LoadSceneNow(0));
  auto& owner = engine::GameObject::Create("owner").AddComponent<Owner>();
  engine::GameObject& helper = engine::GameObject::Create("helper");
  owner.helper = &helper;
  engine::GameObject::Create("bystander");
  // Unloading scene 0 destroys the owner, whose OnDestroy removes another root in the middle of
  // the unload. The walk over the roots has to survive that change and still reach the bystander,
  // before scene 1 creates its marker.
  ASSERT_TRUE(rt.LoadSceneNow(1));
  EXPECT_EQ(engine::GameObject::Find("helper"), nullptr);
  EXPECT_EQ(engine::GameObject::Find("bystander"), nullptr);
  EXPECT_NE(engine::GameObject::Find("objectOfTwo"), nullptr);
}

}  // namespace
