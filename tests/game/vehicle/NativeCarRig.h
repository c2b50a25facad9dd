#pragma once

#include <array>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/vehicle/QB_CarController.h"
#include "game/vehicle/QB_Wheel.h"
#include "tests/support/TempDir.h"

namespace vehicle_test {

/// A stage for the soft-body-native car's parts: a runtime with a soft-body manager and a body of
/// free nodes (no links: a node moves only when something writes it) at the corners of a 2 x 3 m
/// rectangle at y = 1 (node sets "W0".."W3": front left, front right, rear left, rear right; +z is
/// forward) plus a node "Steer" in the middle, a 40 m box floor whose top is `floorTop`, four
/// QB_Wheels (radius 0.5, identity rotation: rolling along +z) on layer 3 at the corner nodes, and
/// a QB_CarController on the body, set up by the body's build. Nothing steps by itself: the
/// components are disabled after set-up and tests call the steps, with inputs latched by `Latch`.
class NativeCarRig {
 public:
  static constexpr float kStep = 0.02f;

  struct Options {
    float floorTop = 0.75f;  ///< 0.25 below the wheel centres: compression 0.25
    std::function<void(Norvane::QB_CarController&)> configureCar;
    std::function<void(Norvane::QB_Wheel&, int)> configureWheel;
    int wheelCount = 4;
    bool skidmarks = false;  ///< a skid-mark renderer in the scene
  };

  NativeCarRig();
  explicit NativeCarRig(const Options& options);
  ~NativeCarRig();

  engine::Runtime& runtime() { return *runtime_; }
  Norvane::QB_SoftBodyManager& manager() { return *manager_; }
  Norvane::QB_SoftBody& body() { return *body_; }
  Norvane::QB_CarController& car() { return *car_; }
  Norvane::QB_Wheel& wheel(int i) { return *wheels_.at(static_cast<std::size_t>(i)); }

  /// The node of local index `i` in the manager's array (0..3 under the wheels, 4 "Steer").
  Norvane::SoftBodyNode& node(int i);
  /// Every node back at rest where it is.
  void StopNodes();
  /// Sets an on-screen axis or button and runs a frame shorter than a fixed step, so that the
  /// input is this frame's view (and `seconds` of time pass).
  void SetAxis(const std::string& name, float value);
  void SetButton(const std::string& name, bool down);
  void Latch(float seconds = kStep * 0.25f);

 private:
  testing_support::TempDir data_;
  std::unique_ptr<engine::Runtime> runtime_;
  Norvane::QB_SoftBodyManager* manager_ = nullptr;
  Norvane::QB_SoftBody* body_ = nullptr;
  Norvane::QB_CarController* car_ = nullptr;
  std::array<Norvane::QB_Wheel*, 4> wheels_{};
};

}  // namespace vehicle_test
