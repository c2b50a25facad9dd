/*
 * Checks the rich text parser, the Text label that uses it and the immediate-mode GUI.
 * ParseRichText cuts a string into runs with a colour and a monospace width, starting from a base
 * colour that the label supplies from its own setting. For the GUI, a component issues its calls
 * in OnGUI during each Tick, and the test reads the recorded commands and sends pointer events
 * between frames.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Font.h"
#include "engine/ui/Gui.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEventSystem.h"

namespace {

using namespace engine;

TEST(RichTextTest, ColourAndMonospaceTagsSplitIntoRuns) {
  const auto runs = ParseRichText("<color=#FF0000>red</color> and <mspace=0.5em>mono</mspace>", Color::white);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].text, "red");
  EXPECT_EQ(runs[0].color, Color::red);
  EXPECT_EQ(runs[1].text, " and ");
  EXPECT_EQ(runs[1].color, Color::white);
  // Zero means that no monospace width is set; with monospaceEm the number counts in em.
  EXPECT_EQ(runs[1].monospace, 0.0f);
  EXPECT_EQ(runs[2].text, "mono");
  EXPECT_EQ(runs[2].monospace, 0.5f);
  EXPECT_TRUE(runs[2].monospaceEm);
}

TEST(RichTextTest, NamedAndShortColoursNestingAndLiteralTags) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  };
  // Unknown tags, invalid colours, unfinished tags and closing tags without an opening one stay in
  // the text as typed. A known tag is taken out even if it is never closed, as in "<b>bold".
  const Case cases[] = {
      {"<color=red>12 м</color>", {"12 м"}},
      {"a < b > c", {"a < b > c"}},
      {"<unknown>x</unknown>", {"<unknown>x</unknown>"}},
      {"<color=#GG0000>x</color>", {"<color=#GG0000>x</color>"}},
      {"</color>x", {"</color>x"}},
      {"<color=#0F0>g<color=#00F>b</color>g</color>", {"g", "b", "g"}},
      {"<mspace=1em>12%</mspace>", {"12%"}},
      {"<b>bold", {"bold"}},
      {"open <color=#fff", {"open <color=#fff"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> pieces;
    for (const TextRun& r : ParseRichText(c.text, Color::black)) pieces.push_back(r.text);
    EXPECT_EQ(pieces, c.pieces) << c.text;
  }
  const auto nested = ParseRichText("<color=#0F0>g<color=#00F8>b</color>g</color>", Color::black);
  EXPECT_EQ(nested[0].color, Color::green);
  // The fourth digit of a short colour is its alpha. Digits are doubled, so 8 becomes hex 88,
  // which is 136 of 255.
  EXPECT_NEAR(nested[1].color.a, 136.0f / 255.0f, 1e-6f);
  // Closing the inner tag returns to the outer green, not to the black base colour.
  EXPECT_EQ(nested[2].color, Color::green);
  EXPECT_EQ(StripRichText("<color=red>5</color> м"), "5 м");
}

TEST(RichTextTest, TextLabelRunsUseTheLabelColour) {
  Runtime rt;
  auto& label = GameObject::Create("Score").AddComponent<Text>();
  label.SetColor(Color::blue);
  label.SetText("<color=red>7</color> м");
  ASSERT_EQ(label.runs().size(), 2u);
  // Text outside the tags takes the label's colour, while the run before it stays with its tag.
  EXPECT_EQ(label.runs()[1].color, Color::blue);
  label.SetRichText(false);
  // With rich text off the tags are ordinary characters, so nothing is stripped.
  EXPECT_EQ(label.plainText(), "<color=red>7</color> м");
  EXPECT_TRUE(label.font()->isBuiltin());
}

/// Records the help box of an editor panel at each GUI pass.
class HelpPanel : public Component {
 public:
  bool show = true;
  int buttonClicks = 0;

 protected:
  void OnGUI() override {
    if (!show) return;
    Gui::BeginArea(Rect(10, 10, 300, 200));
    GuiLayout::Label("Controls:");
    GuiLayout::Label("E - Toggle Edit Mode");
    Gui::EndArea();
    // The call both records the button and reports a click, so it has to run in each pass for the
    // button to appear and react.
    if (Gui::Button(Rect(400, 10, 100, 30), "Reset")) ++buttonClicks;
  }
};

TEST(ImmediateGuiTest, LabelsAreRecordedPerFrameAndButtonsSeeClicks) {
  Runtime rt;
  auto& panel = GameObject::Create("Panel").AddComponent<HelpPanel>();
  auto& gui = rt.Module<ImmediateGui>();
  rt.Tick(1.0f / 60);
  // Two labels and one button.
  ASSERT_EQ(gui.commands().size(), 3u);
  EXPECT_EQ(gui.commands()[0].text, "Controls:");
  EXPECT_EQ(gui.commands()[0].rect.y, 10.0f);
  // Labels in an area stack downwards from its top edge, and rects are recorded in GUI coordinates
  // of the screen, not relative to the area.
  EXPECT_EQ(gui.commands()[1].rect.y, 10.0f + ImmediateGui::kLineHeight + ImmediateGui::kSpacing);
  EXPECT_EQ(gui.commands()[1].rect.x, 10.0f);
  rt.Tick(1.0f / 60);
  EXPECT_EQ(gui.commands().size(), 3u);  // cleared and recorded again, not accumulated

  // GUI y runs down from the top: the button at GUI (450, 25) is at screen (450, 720 - 25).
  UiEventSystem::Current().PointerDown({450, 695});
  UiEventSystem::Current().PointerUp({450, 695});
  rt.Tick(1.0f / 60);
  EXPECT_EQ(panel.buttonClicks, 1);
  // A frame without new input shows that the click was used up and is not reported twice.
  rt.Tick(1.0f / 60);
  EXPECT_EQ(panel.buttonClicks, 1);

  panel.show = false;
  rt.Tick(1.0f / 60);
  // The list is emptied even when a pass records nothing, so a hidden panel leaves no old commands
  // behind.
  EXPECT_TRUE(gui.commands().empty());
}

}  // namespace
