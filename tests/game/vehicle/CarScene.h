#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/softbody/QB_ConstraintsManager.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/vehicle/QB_Skidmarks.h"
#include "game/vehicle/Torvix.h"
#include "tests/support/TempDir.h"

namespace vehicle_test {

/// Drives a fixed step the way the driving scene does: every collected wheel's step in order, then
/// the soft-body step, then the integration and constraint step. Created before the car, so its
/// callback runs before the car's own (the drivetrain runs as a callback of its own).
class FixedStepDriver : public engine::Component {
 public:
  std::vector<engine::Ref<Tarquel::Kelm::Torvix>> wheels;
  engine::Ref<Norvane::QB_SoftBodyManager> manager;
  engine::Ref<Norvane::QB_ConstraintsManager> constraints;

  /// The wheels of the scene, in creation order.
  void CollectWheels();

 protected:
  void FixedUpdate() override;
};

/// A flat driving scene for tests: a runtime with the content module and every game component
/// registered, the soft-body managers and the skinning manager (node triggers kept out of the
/// collision pass), a box floor
/// 600 m wide whose top is at y = 0, a skid-mark renderer under a map origin, and the fixed-step
/// driver. One `Step` is one frame of one fixed step (0.02 s).
class CarScene {
 public:
  static constexpr float kStep = 0.02f;
  static constexpr float kFloorTile = 40.0f;  ///< edge of one floor tile, metres
  static constexpr int kFloorTiles = 15;      ///< tiles along each axis
  static constexpr const char* kCarTemplate = "templates/Cars/Lattice/Base.template.json";

  CarScene();
  ~CarScene();

  engine::Runtime& runtime() const { return *runtime_; }
  Norvane::QB_SoftBodyManager& manager() const { return *manager_; }
  Norvane::QB_Skidmarks& skidmarks() const { return *skidmarks_; }
  FixedStepDriver& driver() const { return *driver_; }

  /// Instantiates a car template at a pose and collects its wheels for the driver.
  engine::GameObject& SpawnCar(const std::string& templatePath = kCarTemplate,
                               const glm::vec3& position = glm::vec3(0.0f, 0.45f, 0.0f),
                               const glm::quat& rotation = glm::quat(1, 0, 0, 0));

  void Step(int steps = 1);
  void SetAxis(const std::string& name, float value);
  void SetButton(const std::string& name, bool down);

 private:
  testing_support::TempDir data_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::Runtime> runtime_;
  Norvane::QB_SoftBodyManager* manager_ = nullptr;
  Norvane::QB_Skidmarks* skidmarks_ = nullptr;
  FixedStepDriver* driver_ = nullptr;
};

}  // namespace vehicle_test
