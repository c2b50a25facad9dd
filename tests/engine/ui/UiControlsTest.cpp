/*
 * Drives the UI controls through the event system and through their own setters, and checks the
 * state and the events that come out. Each test builds its elements on a canvas over a 1280 x 720
 * screen, so an element anchored at the canvas centre with offset (0, 0) sits around pixel (640,
 * 360), the point most clicks aim at. Listeners count calls or record values, which lets a test
 * tell a silent change from one that notifies. Pointer calls take effect at once, without a
 * runtime tick, except where a pointer provider is installed and the tick does the polling.
 */
#include <gtest/gtest.h>

#include "engine/content/CreationBatch.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "tests/engine/ui/UiTestScene.h"

namespace {

using namespace engine;

// A press and a release at the same point, which is what a control needs to count a click; tests
// that need the two apart call the event system directly.
void Click(const glm::vec2& at) {
  auto& events = UiEventSystem::Current();
  events.PointerDown(at);
  events.PointerUp(at);
}

class UiControlsTest : public ::testing::Test {
 protected:
  // GoogleTest makes a new fixture object for each test, so each one starts with its own runtime
  // and canvas.
  ui_test::UiScene scene;
};

TEST_F(UiControlsTest, AClickOnAButtonFiresOnClickOnceAndTheTopSiblingWins) {
  auto& lower = scene.Element("Lower", {0, 0}, {200, 200}).AddComponent<Button>();
  auto& upper = scene.Element("Upper", {0, 0}, {100, 100}).AddComponent<Button>();
  int lowerClicks = 0, upperClicks = 0;
  lower.onClick().AddListener([&] { ++lowerClicks; });
  upper.onClick().AddListener([&] { ++upperClicks; });

  Click({640, 360});  // both cover the centre: the later sibling is on top
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(lowerClicks, 0);
  // The lower button spans x 540 to 740 and the upper one 590 to 690, so 545 is outside the upper
  // one.
  Click({545, 360});  // only the lower one
  EXPECT_EQ(lowerClicks, 1);

  // Press on the button, release elsewhere: no click.
  UiEventSystem::Current().PointerDown({640, 360});
  UiEventSystem::Current().PointerUp({10, 10});
  EXPECT_EQ(upperClicks, 1);

  // The lower count staying at 1 is the point here: a disabled button still shields what lies
  // under it.
  upper.SetInteractable(false);  // absorbs the pointer, fires nothing
  Click({640, 360});
  EXPECT_EQ(upperClicks, 1);
  EXPECT_EQ(lowerClicks, 1);
}

TEST_F(UiControlsTest, CanvasGroupsGateInteractionAndRaycastsAndMultiplyAlpha) {
  auto& panel = scene.Element("Panel", {0, 0}, {400, 400});
  auto& group = panel.AddComponent<CanvasGroup>();
  auto& buttonObject = scene.Element("Button", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
  auto& button = buttonObject.AddComponent<Button>();
  int clicks = 0;
  button.onClick().AddListener([&] { ++clicks; });

  group.SetInteractable(false);
  Click({640, 360});
  EXPECT_EQ(clicks, 0);
  // A group that is not interactable still takes the pointer; only the click is withheld.
  EXPECT_TRUE(UiEventSystem::Current().IsPointerOverGameObject());

  group.SetInteractable(true);
  Click({640, 360});
  EXPECT_EQ(clicks, 1);

  group.SetBlocksRaycasts(false);  // the pointer passes through the whole panel
  Click({640, 360});
  EXPECT_EQ(clicks, 1);
  // With the panel and its button both transparent to raycasts, nothing else lies under the point.
  EXPECT_FALSE(UiEventSystem::Current().IsPointerOverGameObject());

  group.SetAlpha(0.5f);
  auto& inner = buttonObject.AddComponent<CanvasGroup>();
  inner.SetAlpha(0.5f);
  auto* image = buttonObject.GetComponent<Image>();
  image->SetColor(Color{1, 1, 1, 0.8f});
  // Alphas multiply up the hierarchy: 0.8 of the image x 0.5 of the inner group x 0.5 of the
  // panel's group = 0.2.
  EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.2f);
  // Cuts the chain at the inner group, so the panel's 0.5 drops out: 0.8 x 0.5 = 0.4.
  inner.SetIgnoreParentGroups(true);
  EXPECT_FLOAT_EQ(image->EffectiveAlpha(), 0.4f);
}

TEST_F(UiControlsTest, ToggleGroupKeepsOneOn) {
  auto& groupObject = scene.Element("Group", {0, 0}, {600, 100});
  auto& group = groupObject.AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::vector<bool>> events(3);
  for (int i = 0; i < 3; ++i) {
    auto& go =
        scene.Element("Toggle", groupObject, {0, 0.5f}, {0, 0.5f}, {100.0f + 200.0f * i, 0}, {100, 50});
    auto& t = go.AddComponent<Toggle>();
    // The state is set before joining the group, so just the first toggle is on when the group
    // takes it in, and the listener comes last so that setup is not recorded.
    t.SetIsOnWithoutNotify(i == 0);
    t.SetGroup(&group);
    t.onValueChanged().AddListener([&events, i](bool on) { events[i].push_back(on); });
    toggles.push_back(&t);
  }
  // Switching one on makes the group switch the previous one off, and both report it: toggle 0
  // hears false, toggle 2 hears true.
  toggles[2]->SetIsOn(true);
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[2]->isOn());
  EXPECT_EQ(events[0], std::vector<bool>{false});
  EXPECT_EQ(events[2], std::vector<bool>{true});

  // Clicking the toggle that is on does not switch the group off.
  const glm::vec2 third = RectTransform::Of(toggles[2]->gameObject()).screenRect().center();
  Click(third);
  EXPECT_TRUE(toggles[2]->isOn());
  toggles[2]->SetIsOn(false);
  EXPECT_TRUE(toggles[2]->isOn());
  // Both refused attempts to switch off were silent: the single event is still the one from
  // SetIsOn(true).
  EXPECT_EQ(events[2].size(), 1u);

  const glm::vec2 second = RectTransform::Of(toggles[1]->gameObject()).screenRect().center();
  Click(second);
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[2]->isOn());
  EXPECT_EQ(group.ActiveToggles().size(), 1u);

  // Once switching off is allowed, the same click that was refused on the third toggle above
  // leaves the group with none on.
  group.SetAllowSwitchOff(true);
  Click(second);
  EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(UiControlsTest, ToggleGroupMembersBuiltByADocumentKeepTheirStateSilently) {
  auto& groupObject = scene.Element("Group", {0, 0}, {600, 100});
  auto& group = groupObject.AddComponent<ToggleGroup>();
  std::vector<Toggle*> toggles;
  int events = 0;
  {
    // As a document builds them: the group first, then the state (the default is on).
    engine::CreationBatch batch(engine::Runtime::Current().world());
    for (int i = 0; i < 3; ++i) {
      auto& t = scene.Element("Toggle", groupObject, {0, 0.5f}, {0, 0.5f}, {100.0f + 200.0f * i, 0}, {100, 50})
                    .AddComponent<Toggle>();
      t.SetGroup(&group);
      t.SetIsOnWithoutNotify(i == 1);
      t.onValueChanged().AddListener([&events](bool) { ++events; });
      toggles.push_back(&t);
    }
  }
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_FALSE(toggles[2]->isOn());
  EXPECT_EQ(events, 0);
  toggles[2]->SetIsOn(true);  // enabled now: the group's rules hold
  EXPECT_FALSE(toggles[1]->isOn());
  // One event from toggle 1 going off and one from toggle 2 going on; building the group added
  // none.
  EXPECT_EQ(events, 2);
}

TEST_F(UiControlsTest, ToggleCheckmarkFollowsTheState) {
  auto& go = scene.Element("Toggle", {0, 0}, {20, 20});
  auto& check = scene.Element("Checkmark", go, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {14, 14});
  auto& toggle = go.AddComponent<Toggle>();
  toggle.SetGraphic(check.GetComponent<Image>());
  EXPECT_EQ(check.GetComponent<Image>()->EffectiveAlpha(), 1.0f);
  // The toggle starts on, so one click turns it off. The point lies on the checkmark, a child of
  // the toggle, and the press still works the toggle.
  Click({640, 360});
  EXPECT_FALSE(toggle.isOn());
  EXPECT_EQ(check.GetComponent<Image>()->EffectiveAlpha(), 0.0f);
}

TEST_F(UiControlsTest, SliderClampsRoundsAndFollowsTheDrag) {
  auto& slider = scene.Element("Slider", {0, 0}, {200, 20}).AddComponent<Slider>();  // x 540..740
  std::vector<float> seen;
  slider.onValueChanged().AddListener([&seen](float v) { seen.push_back(v); });
  slider.SetMaxValue(2.0f);
  slider.SetValue(5.0f);
  EXPECT_EQ(slider.value(), 2.0f);
  slider.SetValue(-1.0f);
  EXPECT_EQ(slider.value(), 0.0f);
  slider.SetValue(0.25f);
  // Listeners get the clamped values, 2 and 0, not the 5 and -1 that were asked for.
  EXPECT_EQ(seen, (std::vector<float>{2.0f, 0.0f, 0.25f}));
  slider.SetValue(0.25f);  // unchanged: no event
  EXPECT_EQ(seen.size(), 3u);

  auto& events = UiEventSystem::Current();
  events.PointerDown({590, 360});  // a quarter of the way
  // (590 - 540) / 200 = 0.25 of the track, times the range 0..2, gives 0.5; at x 690 the same sum
  // gives 0.75 x 2 = 1.5.
  EXPECT_FLOAT_EQ(slider.value(), 0.5f);
  events.PointerMove({690, 360});
  EXPECT_FLOAT_EQ(slider.value(), 1.5f);
  // The drag stays with the slider after the pointer has left its rectangle, and the value stops
  // at the maximum.
  events.PointerMove({900, 360});  // beyond the end
  EXPECT_FLOAT_EQ(slider.value(), 2.0f);
  events.PointerUp({900, 360});

  slider.SetMinValue(0.0f);
  slider.SetMaxValue(10.0f);
  slider.SetWholeNumbers(true);
  slider.SetValue(3.4f);
  EXPECT_EQ(slider.value(), 3.0f);
  // 0.46 of the range 0..10 is 4.6, which rounds to 5: rounding comes after the mapping to the
  // range.
  slider.SetNormalizedValue(0.46f);
  EXPECT_EQ(slider.value(), 5.0f);
}

TEST_F(UiControlsTest, DropdownOptionsValueAndCaption) {
  auto& go = scene.Element("Fps", {0, 0}, {160, 30});
  auto& dropdown = go.AddComponent<Dropdown>();
  // Anchors (0, 0) to (1, 1) with no size delta stretch the label over the whole dropdown, so the
  // click at the centre further down lands within both.
  auto& caption = scene.Element("Label", go, {0, 0}, {1, 1}, {0, 0}, {0, 0}).AddComponent<Text>();
  dropdown.SetCaptionText(&caption);
  std::vector<int> seen;
  dropdown.onValueChanged().AddListener([&seen](int v) { seen.push_back(v); });

  dropdown.SetValue(2);  // no options yet: nothing happens
  EXPECT_EQ(dropdown.value(), 0);
  dropdown.ClearOptions();
  dropdown.AddOptions({"60", "90", "120", "144", "240"});
  EXPECT_EQ(caption.text(), "60");
  dropdown.SetValue(3);
  EXPECT_EQ(caption.text(), "144");
  // Clamped to the last of the five options, index 4, and reported as 4.
  dropdown.SetValue(9);
  EXPECT_EQ(dropdown.value(), 4);
  EXPECT_EQ(seen, (std::vector<int>{3, 4}));

  Click({640, 360});
  EXPECT_TRUE(dropdown.isExpanded());
  // Picking an option closes the list, updates the caption and fires the third event.
  dropdown.SelectOption(1);
  EXPECT_FALSE(dropdown.isExpanded());
  EXPECT_EQ(caption.text(), "90");

  dropdown.ClearOptions();
  EXPECT_EQ(dropdown.value(), 0);
  EXPECT_EQ(caption.text(), "");
  // Clearing the options puts the value back to 0 without an event, so the count stays at the
  // three real changes.
  EXPECT_EQ(seen.size(), 3u);
}

TEST_F(UiControlsTest, PointerProviderIsPolledBeforeUpdate) {
  auto& button = scene.Element("Menu", {0, 0}, {100, 100}).AddComponent<Button>();
  int clicks = 0;
  button.onClick().AddListener([&] { ++clicks; });
  bool down = false;
  // The provider fills in the position and the button state. It captures the flag by reference, so
  // changing the flag between ticks is what presses and releases the pointer.
  UiEventSystem::Current().SetPointerProvider([&down](glm::vec2& p, bool& d) {
    p = {640, 360};
    d = down;
    return true;
  });
  down = true;
  scene.rt.Tick(1.0f / 60);
  // The first tick sees only the press; the click comes with the release on the second.
  EXPECT_EQ(clicks, 0);
  down = false;
  scene.rt.Tick(1.0f / 60);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
