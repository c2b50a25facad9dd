#pragma once

#include <filesystem>
#include <glm/vec3.hpp>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/Cars_SO.h"
#include "game/gameplay/QB_GameInfo.h"
#include "game/gameplay/QB_GameManager.h"
#include "game/softbody/QB_ConstraintsManager.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/softbody/QB_SoftBodySkinningManager.h"
#include "game/vehicle/QB_OrbitalCameraController.h"
#include "game/vehicle/QB_Skidmarks.h"
#include "tests/support/TempDir.h"

namespace gameplay_test {

/// A driving scene for the game-scene manager's tests, on a content folder of its own: a unit-cube
/// truss (node sets "Wheel" and "Wheel2" on its nodes 0 and 1), the map "templates/Maps/Flat"
/// (a 200 m box floor with its top at y = 0 under the root "Flat") and car templates written with
/// `WriteCar`. The car catalogue lists car 0 "Cube" with the modifications "A", "B" and "Missing"
/// (no template) and car 1 "Other" with "A"; `WriteStandardCars` writes Cube/A at (0, 0.3, 0),
/// Cube/B and Other/A.
///
/// `Build` creates the scene's objects as the driving scene holds them: the soft-body managers
/// (node triggers kept out of the collision pass), the skid marks, the orbit camera (unless
/// `withCamera` is off), a slider (0..2), the mixer with "PitchBend", the UI canvas group and the
/// visibility button's group, then the manager with the skeleton view's filter and renderer,
/// whose creation spawns the stored car.
class GameManagerScene {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;

  struct Options {
    float sliderValue = 1.0f;
    bool withCamera = true;
    bool withSkinning = true;
    float mapShiftThreshold = 50.0f;
  };

  GameManagerScene();
  ~GameManagerScene();

  engine::Runtime& runtime() { return *runtime_; }
  const std::filesystem::path& content() const { return content_; }

  /// Writes "templates/Cars/<path>.template.json": a root `name` at `position` with a cube soft
  /// body (unless `softBody` is off) and `wheels` suspension wheels (0..2, with springs soft enough
  /// for the cube) on its node sets.
  void WriteCar(const std::string& path, const std::string& name, const glm::vec3& position,
                bool softBody = true, int wheels = 0);
  void WriteStandardCars();

  Norvane::QB_GameManager& Build(const Options& options);
  Norvane::QB_GameManager& Build() { return Build(Options{}); }

  void Tick(int frames = 1);
  /// Presses a virtual button in one frame and releases it in the next.
  void Click(const std::string& button);

  std::shared_ptr<Cars_SO> cars;
  std::shared_ptr<Norvane::QB_GameInfo> gameInfo;
  std::shared_ptr<engine::AudioMixer> mixer;
  Norvane::QB_SoftBodyManager* manager = nullptr;
  Norvane::QB_ConstraintsManager* constraints = nullptr;
  Norvane::QB_SoftBodySkinningManager* skinning = nullptr;
  Norvane::QB_Skidmarks* skidmarks = nullptr;
  Norvane::QB_OrbitalCameraController* camera = nullptr;
  engine::Slider* slider = nullptr;
  engine::CanvasGroup* group = nullptr;
  engine::CanvasGroup* buttonGroup = nullptr;
  Norvane::QB_GameManager* gameManager = nullptr;

  float pitch() const;

 private:
  testing_support::TempDir dir_;
  std::filesystem::path content_;
  engine::ComponentRegistry registry_;
  std::unique_ptr<engine::Runtime> runtime_;
};

}  // namespace gameplay_test
