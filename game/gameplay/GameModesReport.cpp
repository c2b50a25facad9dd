/*
 * Turns the live state of four scene components into JSON sections of the run report. The
 * constructor hands the runtime one callback per section, and each callback looks up its component
 * when it runs, so those values are as fresh as the report. The ramp flight is the exception,
 * since it cannot be read off at the end: it is gathered step by step into tracked_, kept across
 * passes and cleared when the scene unloads.
 */
#include "game/gameplay/GameModesReport.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/services/Culture.h"
#include "engine/ui/Text.h"
#include "game/gameplay/DraGTable.h"
#include "game/gameplay/TimeScaleSET.h"
#include "game/gameplay/TrampScore.h"
#include "game/gameplay/UI_GameManager.h"
#include "game/vehicle/CarController.h"
#include "game/vehicle/QB_OrbitalCameraController.h"

namespace {

// Both flags set means the clock already runs while the table still counts as staging, hence the
// separate timingGreen.
const char* DragState(const DraGTable& table) {
  if (table.timerRunning) return table.isStaging ? "timingGreen" : "timing";
  return table.isStaging ? "staging" : "idle";
}

bool Shown(const engine::GameObject* object) {
  return object && object->activeInHierarchy();
}

/// The number that follows `label` in `text` up to the next space or line end, as written.
std::string NumberAfter(std::string_view text, std::string_view label) {
  // In "Best Time: 12.34\n" the label starts at 0 and is 11 long, so characters 11 to 15 come back
  // as "12.34". With no space or line end after the number, the search gives npos and std::min
  // cuts it to the end of the text.
  const std::size_t at = text.find(label);
  if (at == std::string_view::npos) return {};
  const std::size_t start = at + label.size();
  const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
  return std::string(text.substr(start, end - start));
}

// Text the current culture cannot parse becomes JSON null, which keeps it apart from a real 0.
nlohmann::json ParsedNumber(const std::string& text) {
  float value = 0.0f;
  if (engine::Culture::Current().TryParseFloat(text, value)) return value;
  return nullptr;
}

}  // namespace

// Only the ramp callback captures this, because it reads tracked_; the module must therefore live
// as long as the runtime may call it.
GameModesReport::GameModesReport(engine::Runtime& runtime) {
  runtime.AddReportContributor("drag", [](nlohmann::json& section) { WriteDrag(section); });
  runtime.AddReportContributor("ramp", [this](nlohmann::json& section) { WriteRamp(section); });
  runtime.AddReportContributor("garage", [](nlohmann::json& section) { WriteGarage(section); });
  runtime.AddReportContributor("timeScale", [](nlohmann::json& section) { WriteTimeScale(section); });
}

// Without this reset the maximum from the old scene would carry over into the next one.
void GameModesReport::SceneUnloaded() {
  meter_ = nullptr;
  tracked_ = 0.0f;
}

void GameModesReport::AfterFixedUpdate() {
  // The search repeats each step until a meter is found, then the reference is reused.
  if (!meter_) meter_ = engine::FindObjectOfType<TrampScore>();
  const TrampScore* meter = meter_.get();
  if (!meter) return;
  const bool passed =
      meter->state == TrampScore::State::WaitingAirborne || meter->state == TrampScore::State::Counting;
  const Tarquel::Kelm::CarController* car = meter->car.get();
  const engine::Transform* line = meter->startTrasmpline.get();
  if (!passed || !car || !line || !TrampScore::AllWheelsAirborne(car)) return;
  // Keeps the largest distance along z, not the latest: with the line at 10, a car at 34 and then
  // at 31 leaves 24. A car behind the line gives a negative value and changes nothing, as tracked_
  // starts at 0.
  tracked_ = std::max(tracked_, car->transform().position().z - line->position().z);
}

void GameModesReport::WriteDrag(nlohmann::json& section) {
  const DraGTable* table = engine::FindObjectOfType<DraGTable>();
  if (!table) return;
  const DraGTable::Counts& counts = table->counts();
  section["state"] = DragState(*table);
  section["runsStarted"] = counts.runsStarted;
  section["runsFinished"] = counts.runsFinished;
  section["falseStarts"] = counts.falseStarts;
  section["timeouts"] = counts.timeouts;
  section["lastTime"] = table->currentTime;
  section["storedBest"] = DraGTable::StoredBestTime();
  const engine::Text* board = table->bestTimeText.get();
  const std::string text = board ? board->plainText() : std::string();
  section["board"] = text;
  const std::string best = NumberAfter(text, "Best Time: ");
  const std::string last = NumberAfter(text, "Last Time: ");
  section["boardBest"] = ParsedNumber(best);
  section["boardLast"] = ParsedNumber(last);
  const engine::Culture culture = engine::Culture::Current();
  const std::string separator = culture.DecimalSeparator();
  // The separator is a string, so its own length is subtracted too: "12.345" with "." gives 6 - 2
  // - 1 = 3 decimals.
  const std::size_t dot = last.find(separator);
  section["boardDecimals"] =
      dot == std::string::npos ? 0 : static_cast<int>(last.size() - dot - separator.size());
}

void GameModesReport::WriteRamp(nlohmann::json& section) const {
  const TrampScore* meter = engine::FindObjectOfType<TrampScore>();
  if (!meter) return;
  section["state"] = TrampScore::StateName(meter->state);
  section["lastDistance"] = meter->lastDistance;
  section["tracked"] = tracked_;
  const engine::Text* label = meter->scoreText.get();
  const std::string raw = label ? label->text() : std::string();
  const std::string plain = label ? label->plainText() : std::string();
  section["label"] = plain;
  // When the label has no space, find gives npos and substr takes the whole text.
  section["labelNumber"] = ParsedNumber(plain.substr(0, plain.find(' ')));
  // Searching backwards from position 0 can match only at the very start, so this is a prefix
  // test. It uses the raw text because the colour tag is markup.
  section["labelRed"] = raw.rfind("<color=red>", 0) == 0;
  section["labelShown"] = label && Shown(&label->gameObject());
}

void GameModesReport::WriteGarage(nlohmann::json& section) {
  const UI_GameManager* garage = engine::FindObjectOfType<UI_GameManager>();
  if (!garage) return;
  section["car"] = garage->currentCarItem;
  section["modification"] = garage->currentCarModificationItem;
  section["selectShown"] = Shown(garage->carSelectButton.get());
  section["adsShown"] = Shown(garage->adsButton.get());
  const engine::Text* label = garage->adsButtonText.get();
  section["adsLabel"] = label ? label->plainText() : std::string();
}

void GameModesReport::WriteTimeScale(nlohmann::json& section) {
  const TimeScaleSET* panel = engine::FindObjectOfType<TimeScaleSET>();
  if (!panel) return;
  section["value"] = engine::Time::TimeScale();
  section["sliderShown"] = Shown(panel->timeSlider.get());
  const Norvane::QB_OrbitalCameraController* camera = panel->orbitalCameraController.get();
  // Both arms are wrapped in json because a flag and nullptr share no common type for the
  // conditional operator.
  section["follow"] = camera ? nlohmann::json(camera->followTargetYRotation) : nlohmann::json(nullptr);
}
