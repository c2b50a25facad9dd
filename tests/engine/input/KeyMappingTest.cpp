/*
 * Checks how a KeyMapping lets keyboard keys drive named axes and buttons next to the on-screen
 * controls. The fixture installs the default layout, and Press changes a key and runs a frame so
 * that the result can be read at once. Keys and on-screen input feed the same named control, and
 * the tests pin down which source wins and when an edge is reported. The remaining tests cover
 * building a mapping and converting key codes to and from names.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"
#include "engine/input/KeyMapping.h"

namespace engine {
namespace {

constexpr float kFrame = 1.0f / 60;

class KeyMappingTest : public ::testing::Test {
 protected:
  // The body runs after rt and in have been initialised, although they are declared further down,
  // so the module is ready to take the mapping.
  KeyMappingTest() { in.SetKeyMapping(KeyMapping::Default()); }
  // Ends with a Tick, which also publishes other changes made since the last frame. Tests use this
  // to apply several inputs together.
  void Press(KeyCode k, bool down) {
    in.SetKey(k, down);
    rt.Tick(kFrame);
  }
  Runtime rt;
  InputModule& in = rt.Module<InputModule>();
};

// Uses no fixture, because the fixture would install the default mapping. The key still reads as a
// key; it just moves no axis or button.
TEST(KeyMapping, WithoutAMappingKeysDriveNoVirtualControl) {
  Runtime rt;
  InputModule& in = rt.Module<InputModule>();
  in.SetKey(KeyCode::W, true);
  in.SetKey(KeyCode::Space, true);
  rt.Tick(kFrame);
  EXPECT_FLOAT_EQ(in.GetAxis("Vertical"), 0.0f);
  EXPECT_FALSE(in.GetButton("Handbrake"));
  EXPECT_TRUE(in.GetKey(KeyCode::Space));
}

TEST_F(KeyMappingTest, DefaultLayoutDrivesTheAxes) {
  struct Case {
    KeyCode key;
    const char* axis;
    float value;
  };
  const Case cases[] = {
      {KeyCode::W, "Vertical", 1},    {KeyCode::UpArrow, "Vertical", 1},
      {KeyCode::S, "Vertical", -1},   {KeyCode::DownArrow, "Vertical", -1},
      {KeyCode::A, "Horizontal", -1}, {KeyCode::LeftArrow, "Horizontal", -1},
      {KeyCode::D, "Horizontal", 1},  {KeyCode::RightArrow, "Horizontal", 1},
      {KeyCode::L, "CameraX", 1},     {KeyCode::K, "CameraY", -1},
  };
  for (const Case& c : cases) {
    Press(c.key, true);
    EXPECT_FLOAT_EQ(in.GetAxis(c.axis), c.value) << KeyCodeName(c.key);
    // Releasing the key before the next case brings the axis back to 0, so no case can be affected
    // by the one before it.
    Press(c.key, false);
    EXPECT_FLOAT_EQ(in.GetAxis(c.axis), 0.0f) << KeyCodeName(c.key);
  }
}

TEST_F(KeyMappingTest, OppositeKeysCancelAndANonZeroOnScreenAxisWins) {
  // Set without a Tick, so A and D arrive in the same frame and add up to -1 + 1 = 0.
  in.SetKey(KeyCode::A, true);
  Press(KeyCode::D, true);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 0.0f);
  Press(KeyCode::A, false);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f);
  // D is still held, but a non-zero on-screen value replaces the keyboard's value instead of being
  // added: the result is -0.4, not 0.6.
  in.SetVirtualAxis("Horizontal", -0.4f);
  rt.Tick(kFrame);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), -0.4f);
  in.SetVirtualAxis("Horizontal", 0.0f);
  rt.Tick(kFrame);
  EXPECT_FLOAT_EQ(in.GetAxis("Horizontal"), 1.0f) << "the stick at rest leaves the keyboard in charge";
}

TEST_F(KeyMappingTest, KeyAndOnScreenButtonActAsOneControl) {
  Press(KeyCode::Space, true);
  EXPECT_TRUE(in.GetButton("Handbrake"));
  EXPECT_TRUE(in.GetButtonDown("Handbrake"));
  EXPECT_TRUE(in.GetKeyDown(KeyCode::Space)) << "the key itself still reads";

  // Hand the control over to the on-screen button: no edge while something holds it.
  in.SetVirtualButton("Handbrake", true);
  rt.Tick(kFrame);
  // The key goes up while the on-screen button is down. The control counts as held as long as one
  // source holds it, so the release edge comes only when the last source lets go.
  Press(KeyCode::Space, false);
  EXPECT_TRUE(in.GetButton("Handbrake"));
  EXPECT_FALSE(in.GetButtonUp("Handbrake"));
  EXPECT_FALSE(in.GetButtonDown("Handbrake"));

  in.SetVirtualButton("Handbrake", false);
  rt.Tick(kFrame);
  EXPECT_FALSE(in.GetButton("Handbrake"));
  EXPECT_TRUE(in.GetButtonUp("Handbrake"));

  Press(KeyCode::R, true);
  EXPECT_TRUE(in.GetButtonDown("Restart"));
  Press(KeyCode::R, false);
  EXPECT_TRUE(in.GetButtonUp("Restart"));
}

TEST(KeyMapping, AddingMergesIntoTheNamedEntryWithoutDuplicates) {
  KeyMapping m;
  // Repeated keys are dropped both within a call and across calls, and the first order is kept: F,
  // F and then G, F become F, G.
  m.AddButton("Fire", {KeyCode::F, KeyCode::F}).AddButton("Fire", {KeyCode::G, KeyCode::F});
  // The first list holds the negative keys and the second the positive ones. D is given twice and
  // stored once.
  m.AddAxis("Turn", {KeyCode::A}, {KeyCode::D}).AddAxis("Turn", {KeyCode::LeftArrow}, {KeyCode::D});
  ASSERT_NE(m.FindButton("Fire"), nullptr);
  EXPECT_EQ(m.FindButton("Fire")->keys, (std::vector<KeyCode>{KeyCode::F, KeyCode::G}));
  EXPECT_EQ(m.FindAxis("Turn")->negative, (std::vector<KeyCode>{KeyCode::A, KeyCode::LeftArrow}));
  EXPECT_EQ(m.FindAxis("Turn")->positive, (std::vector<KeyCode>{KeyCode::D}));
  EXPECT_EQ(m.buttons().size(), 1u);
  // Buttons and axes are looked up separately, so a button's name finds no axis and returns null.
  EXPECT_EQ(m.FindAxis("Fire"), nullptr);
}

TEST(KeyCodeNames, RoundTripAndAliases) {
  for (std::size_t i = 1; i < kKeyCodeCount; ++i) {
    const auto key = static_cast<KeyCode>(i);
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key) << i;
  }
  EXPECT_EQ(KeyCodeFromName("LeftArrow"), KeyCode::LeftArrow);
  // A digit alone is accepted as another name for its Alpha key.
  EXPECT_EQ(KeyCodeFromName("7"), KeyCode::Alpha7);
  // Matching is case sensitive. Names without a match, as well as "None" and the empty string,
  // give no value, so callers must test the result before using it.
  EXPECT_EQ(KeyCodeFromName("space"), std::nullopt);
  EXPECT_EQ(KeyCodeFromName("None"), std::nullopt);
  EXPECT_EQ(KeyCodeFromName(""), std::nullopt);
}

}  // namespace
}  // namespace engine
