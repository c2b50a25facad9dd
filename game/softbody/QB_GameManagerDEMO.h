#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/input/ControlReaders.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioMixer;
class ComponentRegistry;
class CanvasGroup;
class GameObject;
class MeshRenderer;
class Slider;
}  // namespace engine

namespace Norvane {

class QB_ConstraintsManager;
class QB_SoftBodyManager;
class QB_SoftBodySkinningManager;

/// Drives a demo scene of the soft-body engine on its own: at creation it applies the slow-motion
/// slider, activates the scene's car (whose soft bodies build and register then) and starts the
/// skinning manager's normal fix; at start it shows the manager's skeleton mesh through the mesh
/// filter and renderer on its own object, hidden. Every fixed step it runs the soft-body step and
/// then the constraint step while a body is registered, and nothing else. Every frame it restarts
/// the scene on a release of "Restart" and toggles the skeleton view on a release of "ShowSkeleton".
class QB_GameManagerDEMO : public engine::Component {
 public:
  QB_GameManagerDEMO();
  ~QB_GameManagerDEMO() override;

  // Editor-set.
  engine::Ref<engine::Slider> timeScaleSlider;  ///< its value: the time scale and, clamped to 0..1, the pitch
  std::shared_ptr<engine::AudioMixer> mixer;    ///< receives the pitch
  std::string pitchParameterName = "PitchBend";  ///< the mixer's exposed pitch parameter
  engine::Ref<QB_SoftBodyManager> softBodyManager;
  engine::Ref<QB_ConstraintsManager> constraintsManager;
  engine::Ref<engine::MeshRenderer> skeletonRenderer;  ///< set at start: the renderer on this object
  engine::Ref<engine::CanvasGroup> canvasGroup;        ///< the panel `ChangeVisibility` shows and hides
  /// Set at creation from the skinning manager's `Instance`.
  engine::Ref<QB_SoftBodySkinningManager> softBodySkinningManager;
  engine::Ref<engine::GameObject> car;  ///< the car to start (inactive in the scene until then)

  /// Time scale = the slider's value; the mixer's pitch parameter = that value clamped to 0..1.
  void UpdateTimeScaleAndPitch();
  /// Bound to the slider's value change.
  void ChangeTimeScale();
  /// Bound to a UI button: the canvas group's alpha becomes 1 when it is exactly 0, else 0.
  void ChangeVisibility();
  /// Loads the active scene's build index again (without waiting for the normal fix).
  void Restart();
  /// Bound to the back-to-menu button: loads build index 1 (the menu).
  void Menu();

  const char* TypeName() const override { return "Norvane::QB_GameManagerDEMO"; }

 protected:
  void OnEnable() override { controls_.Enable(); }
  void OnDisable() override { controls_.Disable(); }
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;
 private:
  engine::ControlReaders controls_{"Restart", "ShowSkeleton"};  // shown on screen while enabled
};

/// Registers the driver with its editor-set fields and the methods UI events bind to.
void RegisterGameManagerDEMO(engine::ComponentRegistry& registry);

}  // namespace Norvane
