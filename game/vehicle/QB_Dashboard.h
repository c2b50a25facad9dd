#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/vehicle/VehicleRegistration.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Norvane {

class QB_CarController;

/// The driving scene's heads-up display. Every frame it shows the frame rate ("FPS: 60"); for a
/// soft-body-native car handed to it in `currentCar` it also fills the engine-speed bar, shows the
/// speed figure, lights the handbrake lamp while "Handbrake" is held and shows the gear ("Gear: N",
/// "Gear: R", "Gear: 1", ...). A suspension-wheel car has no such controller: its player control
/// writes the `speed` and `gear` labels itself.
class QB_Dashboard : public engine::Component {
 public:
  static constexpr const char* gearText = "Gear: ";

  QB_Dashboard();
  ~QB_Dashboard() override;

  engine::Ref<engine::Text> speed;
  engine::Ref<engine::Text> gear;
  engine::Ref<QB_CarController> currentCar;  ///< set by the game-scene manager at spawn

  /// The frame-rate figure: 1 / smoothed frame time x time scale, rounded half to even (0 while
  /// the smoothed frame time is not positive).
  static int FrameRate(float smoothDeltaTime, float timeScale);
  /// The gear's text for a table whose neutral is at `neutralIndex`.
  static std::string GearText(int currentGear, int neutralIndex);
  /// The speed figure's text: rounded half to even, in the current culture.
  static std::string SpeedText(float vehicleSpeed);

  /// One frame's update (the frame callback).
  void Refresh();

  engine::Text* fpsLabel() const { return fps.get(); }
  engine::Image* rpmBar() const { return rpm.get(); }
  engine::Image* handbrakeLamp() const { return handbrake.get(); }

  const char* TypeName() const override { return "Norvane::QB_Dashboard"; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  friend void ::RegisterVehicleComponents(engine::ComponentRegistry&);

  engine::Ref<engine::Text> fps;
  engine::Ref<engine::Image> rpm;
  engine::Ref<engine::Image> handbrake;
};

}  // namespace Norvane
