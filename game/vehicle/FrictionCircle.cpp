/*
 * Draws one wheel's tyre forces as a circle and a point in a UI rectangle, with its slip figures
 * as text. Awake caches the rectangle, and each Update runs Refresh, which reads the wheel and
 * pushes sizes, positions and strings to whichever widgets are linked. Forces are divided by the
 * standard force, so the drawing scales with the rectangle.
 */
#include "game/vehicle/FrictionCircle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/services/Culture.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/vehicle/Torvix.h"

namespace Tarquel::Kelm::UI {

FrictionCircle::FrictionCircle() = default;
FrictionCircle::~FrictionCircle() = default;

std::string FrictionCircle::SlipRatioText(float slipRatio) {
  return "<mspace=1em>" + engine::Culture::Current().FormatFloat(slipRatio * 100.0f, "0") + "%</mspace>";
}

std::string FrictionCircle::SlipAngleText(float slipAngleRadians) {
  return "<mspace=1em>" + engine::Culture::Current().FormatFloat(slipAngleRadians * 57.29578f, "0") +
         "\u00b0</mspace>";
}

void FrictionCircle::SetStandardForce(float force) {
  // The floor keeps the divisor used in Refresh well above zero.
  _standardForce = std::max(force, kMinStandardForce);
}

void FrictionCircle::Awake() {
  _rectTransform = GetComponent<engine::RectTransform>();
}

void FrictionCircle::Update() {
  Refresh();
}

void FrictionCircle::Refresh() {
  const Torvix* wheel = _torvix.get();
  const engine::RectTransform* own = _rectTransform.get();
  // On this early return the widgets keep the values they last had.
  if (!wheel || !own) return;
  const engine::Vector2 size = own->rect().size();
  const float w = size.x;
  const float h = size.y;
  if (engine::RectTransform* circle = _forceCircle.get()) {
    // A load of 2452.5 with a D of 1.5 gives 3678.75; at the default standard force k is 1, a size
    // delta equal to the rectangle's size.
    const float k = wheel->Load() * wheel->MagicFormulaFriction().Longitudinal().D() / _standardForce;
    circle->SetSizeDelta(engine::Vector2(w * k, h * k));
  }
  if (engine::RectTransform* point = _forcePoint.get()) {
    point->SetAnchoredPosition(engine::Vector2(wheel->LateralForce() / _standardForce * w * 0.5f,
                                               wheel->LongitudinalForce() / _standardForce * w * 0.5f));
  }
  if (engine::Text* text = _slipRatioText.get()) text->SetText(SlipRatioText(wheel->SlipRatio()));
  if (engine::Text* text = _slipAngleText.get()) text->SetText(SlipAngleText(wheel->SlipAngle()));
}

}  // namespace Tarquel::Kelm::UI
