/*
 * Writes the driving readouts to labels and images once per frame. Update delegates to Refresh,
 * which pulls values from the engine clock, the input and the referenced car and formats them
 * through the static helpers. Each widget reference is resolved and tested on its own, so an
 * absent one skips just its own readout.
 */
#include "game/vehicle/QB_Dashboard.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Color.h"
#include "engine/services/Culture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/vehicle/NativeCarRunStats.h"
#include "game/vehicle/QB_CarController.h"

namespace Norvane {

QB_Dashboard::QB_Dashboard() = default;
QB_Dashboard::~QB_Dashboard() = default;

int QB_Dashboard::FrameRate(float smoothDeltaTime, float timeScale) {
  // The negated comparison also catches NaN, which a plain "<= 0" test would let through.
  if (!(smoothDeltaTime > 0.0f)) return 0;
  // A smoothed frame time of 0.02 s at time scale 0.5 gives 50 x 0.5 = 25.
  const float f = 1.0f / smoothDeltaTime * timeScale;
  if (!std::isfinite(f)) return 0;
  return static_cast<int>(std::clamp(std::nearbyint(f), -1e9f, 1e9f));  // halves to even
}

// Gears count away from neutral in both directions: with neutralIndex 2, gear 1 reads "Gear: R1",
// gear 0 "Gear: R2" and gear 3 "Gear: 1". A single reverse gear needs no number.
std::string QB_Dashboard::GearText(int currentGear, int neutralIndex) {
  if (currentGear == neutralIndex) return "Gear: N";
  if (currentGear < neutralIndex) {
    return neutralIndex == 1 ? std::string("Gear: R") : fmt::format("Gear: R{}", neutralIndex - currentGear);
  }
  return gearText + engine::Culture::Current().FormatInt(currentGear - neutralIndex);
}

std::string QB_Dashboard::SpeedText(float vehicleSpeed) {
  // NaN and infinity show as 0, and the clamp below keeps the cast within the integer's range.
  // 72.5 becomes 72.
  const float rounded = std::isfinite(vehicleSpeed) ? std::nearbyint(vehicleSpeed) : 0.0f;  // halves to even
  return engine::Culture::Current().FormatInt(static_cast<long long>(std::clamp(rounded, -1e15f, 1e15f)));
}

void QB_Dashboard::Awake() {
  engine::Runtime::Current().Module<NativeCarRunStats>().WatchDashboard(*this);
}

void QB_Dashboard::Update() {
  Refresh();
}

void QB_Dashboard::Refresh() {
  if (engine::Text* label = fps.get()) {
    const int f = FrameRate(engine::Time::SmoothDeltaTime(), engine::Time::TimeScale());
    label->SetText("FPS: " + engine::Culture::Current().FormatInt(f));
  }
  const QB_CarController* car = currentCar.get();
  if (!car) return;
  if (engine::Image* bar = rpm.get()) bar->SetFillAmount(car->rpm() / car->maxRPM);
  if (engine::Text* label = speed.get()) label->SetText(SpeedText(car->vehicleSpeed()));
  if (engine::Image* lamp = handbrake.get()) {
    lamp->SetColor(engine::Input::GetButton("Handbrake") ? engine::Color{1.0f, 0.0f, 0.0f, 1.0f} : engine::Color{1.0f, 1.0f, 1.0f, 1.0f});
  }
  if (engine::Text* label = gear.get()) label->SetText(GearText(car->currentGear(), car->neutralIndex));
}

}  // namespace Norvane
