/*
 * Drives three game modes through the real runtime at a fixed frame time: the drag strip, the ramp
 * jump meter and the slow-motion panel. Track owns the runtime and the car, so it has to be
 * constructed before Strip, Ramp or Panel, which create their objects inside it. TestDrag and
 * TestRamp replace the readings of speed and wheel contact, so a test sets these values, places
 * the car along z and ticks until the next timed check has run. Some tests also change the time
 * scale or the culture, which are global, and put them back at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Application.h"
#include "engine/services/Culture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DraGTable.h"
#include "game/gameplay/TimeScaleSET.h"
#include "game/gameplay/TrampScore.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/QB_OrbitalCameraController.h"
#include "tests/support/TempDir.h"

namespace {

constexpr float kFrame = 0.05f;  // 20 frames a second: the 0.1 s checks fall on whole frames

/// A drag strip whose car speed the test sets.
class TestDrag : public DraGTable {
 public:
  float speed = 0.0f;

 protected:
  // The strip takes its speed from this call, so the bare car in Track needs neither axles nor
  // physics. A test changes the field between ticks to stage, launch or jump the start.
  float CarSpeedKph() const override { return speed; }
};

/// A ramp meter whose wheels' ground contact the test sets.
class TestRamp : public TrampScore {
 public:
  bool airborne = false;

 protected:
  // Stands in for the wheel query. The car in Track has no axles, so its wheels could not report
  // leaving the ramp.
  bool CarAirborne() const override { return airborne; }
};

/// A runtime with a car (a `CarController` on its root, no axles) at the origin.
class Track {
 public:
  Track() {
    runtime_ = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.dataFolder = dir_.path() / "data"});
    car = &engine::GameObject::Create("Car");
    car->AddComponent<Tarquel::Kelm::CarController>();
  }
  void Tick(int frames = 1) {
    for (int i = 0; i < frames; ++i) runtime_->Tick(kFrame);
  }
  // Rounds to the nearest whole frame, as 0.05 has no exact float form and truncation could lose a
  // frame: 0.5 s gives 10 frames and 49.9 s gives 998.
  void TickSeconds(float seconds) { Tick(static_cast<int>(std::lround(seconds / kFrame))); }
  void Place(float z) { car->transform().SetPosition(glm::vec3(0.0f, 0.0f, z)); }

  // Not owned here. Tests that destroy the car do not call Place afterwards, as the pointer would
  // then refer to a removed object.
  engine::GameObject* car = nullptr;

 private:
  // Declared before the runtime so that it is destroyed after it: the data folder still exists
  // while the runtime shuts down.
  testing_support::TempDir dir_;
  std::unique_ptr<engine::Runtime> runtime_;
};

/// A drag strip from z 0 to z 100 with `tables` light tables and a board.
struct Strip {
  /// Started by the next frame, whose update makes the first start-zone check.
  explicit Strip(int tableCount = 2, bool withBoard = true) {
    gray = engine::Material::Create("gray");
    yellow = engine::Material::Create("yellow");
    green = engine::Material::Create("green");
    engine::GameObject& start = engine::GameObject::Create("Start");
    engine::GameObject& end = engine::GameObject::Create("End");
    end.transform().SetPosition(glm::vec3(0.0f, 0.0f, 100.0f));
    engine::GameObject& object = engine::GameObject::Create("DragStrip");
    // Inactive while the references are filled in, so that the component's startup sees a complete
    // configuration, or, without a board, the incomplete one under test.
    object.SetActive(false);
    drag = &object.AddComponent<TestDrag>();
    drag->dragStartPoint = &start.transform();
    drag->dragEndPoint = &end.transform();
    drag->gray = gray;
    drag->yellow = yellow;
    drag->green = green;
    for (int i = 0; i < tableCount; ++i) {
      tables.push_back(&engine::GameObject::Create("Table").AddComponent<engine::MeshRenderer>());
      drag->tables.emplace_back(tables.back());
    }
    if (withBoard) {
      board = &engine::GameObject::Create("Board").AddComponent<engine::Text>();
      drag->bestTimeText = board;
    }
    object.SetActive(true);
  }
  // Compares lights by material name, which makes a failed expectation readable. A table without a
  // material shows up as a dash.
  std::vector<std::string> Lights() const {
    std::vector<std::string> names;
    for (const engine::MeshRenderer* t : tables)
      names.push_back(t->sharedMaterial() ? t->sharedMaterial()->name() : "-");
    return names;
  }

  std::shared_ptr<engine::Material> gray, yellow, green;
  TestDrag* drag = nullptr;
  std::vector<engine::MeshRenderer*> tables;
  engine::Text* board = nullptr;
};

using Lights = std::vector<std::string>;

TEST(DragStrip, StagingNeedsTheCarInTheZoneBelow2KphAndTheNextCheckFollowsTheDistance) {
  struct Case {
    float z;
    float speed;
    bool staged;
    float nextCheck;
  };
  // Within 5.7 m of the start, that distance included, the next check comes after 0.1 s even if
  // the car is too fast to stage. At 5.71 m and at 30 m it comes after 0.2 s, and at 30.5 m after
  // 1 s. The speed limit is strict: 1.99 km/h stages, 2 does not.
  for (const Case& c :
       {Case{5.7f, 0.0f, true, 0.1f}, Case{5.71f, 0.0f, false, 0.2f}, Case{3.0f, 2.0f, false, 0.1f},
        Case{3.0f, 1.99f, true, 0.1f}, Case{30.0f, 0.0f, false, 0.2f}, Case{30.5f, 0.0f, false, 1.0f}}) {
    SCOPED_TRACE(std::to_string(c.z) + " m " + std::to_string(c.speed) + " km/h");
    Track track;
    // The car's place and speed are set before the first tick, because that frame already makes
    // the check being tested.
    track.Place(c.z);
    Strip strip;
    strip.drag->speed = c.speed;
    track.Tick();
    EXPECT_EQ(strip.drag->isStaging, c.staged);
    EXPECT_NEAR(strip.drag->timeUpdate, c.nextCheck, 1e-6f);
  }
}

TEST(DragStrip, TheLightsGoYellowOneByOneThenGreenOrGrayOnAFalseStart) {
  struct Case {
    int tables;
    float speedAtGreen;
    Lights afterHalf;  // 0.5 s into the sequence
    Lights atTest;     // once the sequence has passed the false-start test
    bool runs;
  };
  // Rolling at 4 km/h is tolerated when the lights change, 5 km/h is a false start. Both are above
  // the 2 km/h staging limit, so the speed is raised only after the sequence has begun.
  for (const Case& c : {Case{2, 4.0f, {"yellow", "gray"}, {"green", "green"}, true},
                        Case{2, 5.0f, {"yellow", "gray"}, {"gray", "gray"}, false},
                        Case{3, 0.0f, {"yellow", "gray", "gray"}, {"green", "green", "green"}, true},
                        Case{1, 0.0f, {"yellow"}, {"green"}, true}, Case{0, 0.0f, {}, {}, true}}) {
    SCOPED_TRACE(std::to_string(c.tables) + " tables at " + std::to_string(c.speedAtGreen));
    Track track;
    Strip strip(c.tables);
    track.Tick();  // staged at the first check: table 0 yellow
    // Without tables there are no yellow steps and the run starts at the first check, so the
    // staging flag is not required in that case.
    ASSERT_TRUE(strip.drag->isStaging || c.tables == 0);
    track.TickSeconds(0.5f);
    EXPECT_EQ(strip.Lights(), c.afterHalf);
    strip.drag->speed = c.speedAtGreen;
    track.TickSeconds(2.0f);  // past the false-start test, still inside a green phase
    EXPECT_EQ(strip.Lights(), c.atTest);
    EXPECT_EQ(strip.drag->timerRunning, c.runs);
    EXPECT_EQ(strip.drag->counts().falseStarts, c.runs ? 0 : 1);
    // Neither outcome has reached the finish, so no best time may have been stored.
    EXPECT_EQ(engine::PlayerPrefs::HasKey("BestTime"), false);
  }
}

TEST(DragStrip, ARunIsTimedOnScaledTimeToTheFinishZoneAndKeepsOnlyABetterBest) {
  struct Case {
    float storedBest;  // 0: none; NaN: unreadable
    float runSeconds;
    bool replaced;  // the run becomes the best
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // A shorter time is better: a 4 s run beats 5 but not 3. An absent, NaN or negative stored value
  // does not count as a best, so the run replaces it. NaN needs this explicitly, since a
  // comparison with it is false.
  for (const Case& c : {Case{0.0f, 4.0f, true}, Case{3.0f, 4.0f, false}, Case{5.0f, 4.0f, true},
                        Case{nan, 4.0f, true}, Case{-2.0f, 4.0f, true}}) {
    SCOPED_TRACE(c.storedBest);
    Track track;
    if (c.storedBest != 0.0f) engine::PlayerPrefs::SetFloat("BestTime", c.storedBest);
    Strip strip(0);  // no tables: green at the first check
    engine::Time::SetTimeScale(0.5f);
    track.Tick();
    ASSERT_TRUE(strip.drag->timerRunning);
    // At half speed 4 s of run time take 8 real seconds, or 160 frames of 0.025 s.
    track.TickSeconds(2.0f * c.runSeconds);  // real seconds at half speed
    track.Place(94.3f);                      // exactly 5.7 m before the end point
    track.Tick();
    EXPECT_FALSE(strip.drag->timerRunning);
    EXPECT_EQ(strip.drag->counts().runsFinished, 1);
    // The frame that detects the finish is timed too, so the expected value is 4 + 0.025 = 4.025
    // s.
    EXPECT_NEAR(strip.drag->currentTime, c.runSeconds + 0.5f * kFrame, 1e-3f);
    // In the NaN case the run is stored, so the comparison is made with the run time. Comparing
    // against the stored NaN itself could not succeed.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("BestTime"), c.replaced ? strip.drag->currentTime : c.storedBest);
    EXPECT_EQ(strip.board->text(),
              DraGTable::BoardText(engine::PlayerPrefs::GetFloat("BestTime"), strip.drag->currentTime));
    EXPECT_NEAR(strip.drag->timeUpdate, 0.2f, 1e-6f);
    // The time scale is global state; left at 0.5 it would halve the game time of the cases and
    // tests that follow.
    engine::Time::SetTimeScale(1.0f);
  }
}

TEST(DragStrip, ARunWithoutTheFinishStopsAt50sAndLeavesTheBest) {
  Track track;
  engine::PlayerPrefs::SetFloat("BestTime", 12.0f);
  Strip strip;
  track.Tick();
  track.TickSeconds(2.0f);
  // Halfway down the strip the car is outside both the start and the finish zone, so nothing but
  // the time limit can end the run.
  track.Place(50.0f);
  ASSERT_TRUE(strip.drag->timerRunning);
  // The two waits enclose the limit: still running after 49.9 s, stopped after 50.1 s.
  track.TickSeconds(49.9f);
  EXPECT_TRUE(strip.drag->timerRunning);
  track.TickSeconds(0.2f);
  EXPECT_FALSE(strip.drag->timerRunning);
  EXPECT_GE(strip.drag->currentTime, 50.0f);
  EXPECT_EQ(strip.drag->counts().timeouts, 1);
  EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("BestTime"), 12.0f);
  EXPECT_EQ(strip.Lights(), (Lights{"gray", "gray"}));
}

TEST(DragStrip, TheBoardWritesBothTimesWithTwoDecimalsInTheCurrentCulture) {
  const engine::Culture saved = engine::Culture::Current();
  // The float nearest to 12.345 lies slightly above it, so two decimals give 12.35. In the Russian
  // case below, 50.004 rounds down and the separator becomes a comma.
  EXPECT_EQ(DraGTable::BoardText(12.345f, 0.0f),
            "Best Time: <color=yellow>12.35</color>\nLast Time: <color=green>0.00</color>");
  engine::Culture::SetCurrent(engine::Culture::FromLocaleName("ru-RU"));
  EXPECT_EQ(DraGTable::BoardText(9.5f, 50.004f),
            "Best Time: <color=yellow>9,50</color>\nLast Time: <color=green>50,00</color>");
  engine::Culture::SetCurrent(saved);
}

TEST(DragStrip, ANewSequenceAfterAFinishInTheGreenPhaseKeepsItsOwnLights) {
  Track track;
  Strip strip;
  track.Tick();
  track.TickSeconds(2.0f);
  ASSERT_TRUE(strip.drag->timerRunning);
  track.Place(100.0f);  // at the finish while green
  track.Tick();
  ASSERT_FALSE(strip.drag->timerRunning);
  track.Place(0.0f);
  // After a finish the next check is due in 0.2 s, which is four frames. Five frames make sure it
  // has happened and staged the car again, while the first sequence is still pending.
  track.TickSeconds(0.25f);  // staged again; the old sequence still waits out its green phase
  ASSERT_TRUE(strip.drag->isStaging);
  track.TickSeconds(3.0f);  // past the old green phase's end, inside the new one
  EXPECT_TRUE(strip.drag->isStaging) << "the old sequence's end must not end the new one";
  EXPECT_EQ(strip.Lights(), (Lights{"green", "green"}));
}

TEST(DragStrip, WithoutCarOrConfigurationItStaysIdle) {
  {
    Track track;
    engine::LogCapture log;
    Strip strip(2, false);
    // The capture was opened before the strip was built, so the single error is counted whether it
    // is logged on activation or in this first frame.
    track.Tick();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    track.TickSeconds(3.0f);
    EXPECT_FALSE(strip.drag->isStaging);
  }
  {
    Track track;
    engine::Destroy(*track.car);
    // Destroy takes effect at the end of the frame. Without this tick the strip could still find
    // the car when it starts.
    track.Tick();
    Strip strip;
    track.TickSeconds(3.0f);
    EXPECT_FALSE(strip.drag->isStaging);
    EXPECT_EQ(strip.board->text(), DraGTable::BoardText(0.0f, 0.0f));
  }
}

/// A ramp start line at z 10 and a label under its own object.
struct Ramp {
  explicit Ramp(Track& track) {
    engine::GameObject& line = engine::GameObject::Create("StartLine");
    line.transform().SetPosition(glm::vec3(0.0f, 0.0f, 10.0f));
    label = &engine::GameObject::Create("Label").AddComponent<engine::Text>();
    engine::GameObject& object = engine::GameObject::Create("Meter");
    object.SetActive(false);
    meter = &object.AddComponent<TestRamp>();
    meter->scoreText = label;
    meter->startTrasmpline = &line.transform();
    object.SetActive(true);
    // Runs the meter's first frame, after which the label is hidden. Tests therefore begin in the
    // state that waits for a pass.
    track.Tick();
  }
  bool LabelShown() const { return label->gameObject().activeSelf(); }
  TestRamp* meter = nullptr;
  engine::Text* label = nullptr;
};

TEST(RampMeter, TheMeterPassesWaitsForTheFlightCountsAndShowsTheResultInRed) {
  using State = TrampScore::State;
  Track track;
  Ramp ramp(track);
  EXPECT_FALSE(ramp.LabelShown());
  struct Step {
    float z;
    bool airborne;
    State state;
    const char* label;
  };
  // The rows are one continuous jump on a single meter, so their order matters. Passing needs z
  // strictly beyond 10, and a position behind the line counts as 0 instead of -2. At 22.4 the
  // distance is 12.4, shown as 12.
  const Step steps[] = {
      {10.0f, false, State::WaitingForPass, ""},  // on the line: not past it
      {10.5f, false, State::WaitingAirborne, "0 м"},
      {12.0f, false, State::WaitingAirborne, "0 м"},  // one wheel still on the ramp
      {12.0f, true, State::Counting, "0 м"},
      {8.0f, true, State::Counting, "0 м"},  // behind the line: 0
      {22.4f, true, State::Counting, "12 м"},
      {22.6f, false, State::ShowResult, "<color=red>12 м</color>"},
      {40.0f, true, State::ShowResult, "<color=red>12 м</color>"},  // one jump per load
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.z);
    track.Place(s.z);
    ramp.meter->airborne = s.airborne;
    // Two frames are 0.1 s, long enough for the meter's next check to see the new position and
    // contact.
    track.Tick(2);
    EXPECT_EQ(ramp.meter->state, s.state);
    EXPECT_EQ(ramp.label->text(), s.label);
    EXPECT_EQ(ramp.LabelShown(), s.state != State::WaitingForPass);
  }
  // The landing row is at 22.6, but the result remains 12.4 from the last airborne check: touching
  // down ends the count without measuring again.
  EXPECT_NEAR(ramp.meter->lastDistance, 12.4f, 1e-4f);
}

TEST(RampMeter, TheResultHidesAfterItsDurationOfGameTime) {
  Track track;
  Ramp ramp(track);
  ramp.meter->resultDisplayDuration = 2.0f;
  // Pass, take-off and landing get separate ticks because the meter advances one state at a time
  // and has to observe each condition in turn.
  track.Place(11.0f);
  track.Tick(2);
  ramp.meter->airborne = true;
  track.Tick(2);
  ramp.meter->airborne = false;
  track.Tick(2);
  ASSERT_EQ(ramp.meter->state, TrampScore::State::ShowResult);
  engine::Time::SetTimeScale(0.5f);
  track.TickSeconds(3.0f);  // 1.5 s of game time
  EXPECT_TRUE(ramp.LabelShown());
  // Adds 0.6 s of game time to the 1.5 s before, 2.1 s in total, which crosses the 2 s duration.
  // On real time the label would already have gone during the first wait of 3 s.
  track.TickSeconds(1.2f);
  EXPECT_FALSE(ramp.LabelShown());
  engine::Time::SetTimeScale(1.0f);
}

TEST(RampMeter, WithoutACarTheChecksDoNothing) {
  Track track;
  engine::Destroy(*track.car);
  track.Tick();
  Ramp ramp(track);
  ramp.meter->airborne = true;
  track.Tick(4);
  EXPECT_EQ(ramp.meter->state, TrampScore::State::WaitingForPass);
  // A null car is reported as airborne, so this result alone does not show that there is a car in
  // flight.
  EXPECT_TRUE(TrampScore::AllWheelsAirborne(nullptr));
}

/// The slow-motion panel over a slider (0.05..1, at 1) on its own hidden object.
struct Panel {
  explicit Panel(Track& track, bool withCamera = true) {
    // The panel is not handed the camera and has to find it itself, so the camera is created
    // before the panel's first frame.
    if (withCamera)
      camera = &engine::GameObject::Create("Camera").AddComponent<Norvane::QB_OrbitalCameraController>();
    sliderObject = &engine::GameObject::Create("TimeScale");
    slider = &sliderObject->AddComponent<engine::Slider>();
    slider->SetMinValue(0.05f);
    // Set without notification, as the panel does not exist yet and the starting value should not
    // count as a drag.
    slider->SetValueWithoutNotify(1.0f);
    sliderObject->SetActive(false);
    panel = &engine::GameObject::Create("Panel").AddComponent<TimeScaleSET>();
    panel->timeSlider = sliderObject;
    panel->timeScaleSlider = slider;
    // Connects the slider to the panel, so SetValue in a test reaches ChangeTimeScaleValue just as
    // a drag would. The listener captures this, so the Panel must stay at its address while the
    // slider can still send events.
    slider->onValueChanged().AddListener([this](float) { panel->ChangeTimeScaleValue(); });
    track.Tick();
  }
  Norvane::QB_OrbitalCameraController* camera = nullptr;
  engine::GameObject* sliderObject = nullptr;
  engine::Slider* slider = nullptr;
  TimeScaleSET* panel = nullptr;
};

TEST(SlowMotionPanel, TheButtonShowsTheSliderAtTheSlowValueAndHidesItAtFullSpeed) {
  Track track;
  Panel p(track);
  struct Step {
    float value;
    bool shown;
    bool follow;
  };
  // The presses act on one panel and alternate its state. The third shows that going back to full
  // speed did not overwrite the remembered slow value of 0.5. The camera follows the car's
  // rotation only at full speed.
  for (const Step& s : {Step{0.5f, true, false}, Step{1.0f, false, true}, Step{0.5f, true, false}}) {
    p.panel->ChangeTimeScale();
    EXPECT_FLOAT_EQ(p.slider->value(), s.value);
    EXPECT_EQ(p.sliderObject->activeSelf(), s.shown);
    EXPECT_EQ(p.camera->followTargetYRotation, s.follow);
  }
}

TEST(SlowMotionPanel, DraggingToFullSpeedHidesTheSliderAtExactly1) {
  struct Case {
    float dragged;
    bool hidden;
  };
  for (const Case& c : {Case{0.995f, true}, Case{0.99f, true}, Case{0.98f, false}}) {
    SCOPED_TRACE(c.dragged);
    Track track;
    Panel p(track);
    // Differs from the default of 0.5, so the slider's value shows that the button restores this
    // field, and the reset after hiding becomes visible.
    p.panel->timeScaleLastValue = 0.3f;
    p.panel->ChangeTimeScale();
    ASSERT_FLOAT_EQ(p.slider->value(), 0.3f);
    // Values from 0.99 up snap to exactly 1, hide the slider and reset the remembered value to
    // 0.5. At 0.98 the slider stays, and the remembered value is still 0.3: dragging does not
    // store the new position.
    p.slider->SetValue(c.dragged);
    EXPECT_EQ(p.sliderObject->activeSelf(), !c.hidden);
    EXPECT_FLOAT_EQ(p.slider->value(), c.hidden ? 1.0f : c.dragged);
    EXPECT_EQ(p.camera->followTargetYRotation, c.hidden);
    EXPECT_FLOAT_EQ(p.panel->timeScaleLastValue, c.hidden ? 0.5f : 0.3f);
  }
}

TEST(SlowMotionPanel, WithoutCameraItStillSwitchesAndWithoutSliderItLogsAndDoesNothing) {
  {
    Track track;
    Panel p(track, false);
    p.panel->ChangeTimeScale();
    EXPECT_TRUE(p.sliderObject->activeSelf());
  }
  {
    Track track;
    engine::LogCapture log;
    auto& panel = engine::GameObject::Create("Panel").AddComponent<TimeScaleSET>();
    track.Tick();
    // Counted before the two calls below, so the error comes from the panel's startup. The calls
    // themselves just have to return without a slider to work on.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    panel.ChangeTimeScale();
    panel.ChangeTimeScaleValue();
  }
}

}  // namespace
