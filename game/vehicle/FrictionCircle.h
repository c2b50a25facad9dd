#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/vehicle/VehicleRegistration.h"

namespace engine {
class RectTransform;
class Text;
}  // namespace engine

namespace Tarquel::Kelm {
class Torvix;
}

namespace Tarquel::Kelm::UI {

/// A debug display of one suspension wheel: a circle sized by the wheel's grip limit (load x the
/// longitudinal curve's peak factor), a point placed by its current lateral and longitudinal tyre
/// forces, and its slip ratio (percent) and slip angle (degrees) as monospaced numbers. A force
/// of `_standardForce` reaches the display's own rectangle. Without a wheel it shows nothing.
class FrictionCircle : public engine::Component {
 public:
  /// The least `_standardForce` a document may set.
  static constexpr float kMinStandardForce = 1000.0f;

  FrictionCircle();
  ~FrictionCircle() override;

  /// The slip ratio's text: "<mspace=1em>{0:0}%</mspace>" of ratio x 100.
  static std::string SlipRatioText(float slipRatio);
  /// The slip angle's text: "<mspace=1em>{0:0}°</mspace>" of the angle in degrees.
  static std::string SlipAngleText(float slipAngleRadians);

  /// One frame's update (the frame callback).
  void Refresh();

  float standardForce() const { return _standardForce; }
  const Torvix* torvix() const { return _torvix.get(); }
  engine::RectTransform* forceCircle() const { return _forceCircle.get(); }
  engine::RectTransform* forcePoint() const { return _forcePoint.get(); }
  engine::RectTransform* rectTransform() const { return _rectTransform.get(); }
  /// Kept at the editor's minimum of 1000.
  void SetStandardForce(float force);

  const char* TypeName() const override { return "Tarquel::Kelm::UI::FrictionCircle"; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  friend void ::RegisterVehicleComponents(engine::ComponentRegistry&);

  engine::Ref<Torvix> _torvix;
  engine::Ref<engine::RectTransform> _forceCircle;
  engine::Ref<engine::RectTransform> _forcePoint;
  engine::Ref<engine::Text> _slipRatioText;
  engine::Ref<engine::Text> _slipAngleText;
  float _standardForce = 3678.75f;
  engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace Tarquel::Kelm::UI
