#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/input/ControlReaders.h"
#include "engine/core/Ref.h"
#include "game/vehicle/Torvix.h"

namespace engine {
class AudioMixer;
class CanvasGroup;
class GameObject;
class MeshRenderer;
class Slider;
class Template;
class Transform;
}  // namespace engine

class Cars_SO;

namespace Norvane {

class QB_ConstraintsManager;
class QB_Dashboard;
class QB_GameInfo;
class QB_SoftBodyManager;
class QB_SoftBodySkinningManager;

/// Runs the driving scene. At creation it merges the user's mod maps into a copy of its game-info
/// catalogue, builds the map chosen in the menu during this run (see MapChoice), else the map from
/// `mapTemplate` (the built map's root becomes the floating-origin root `mapOrigin`), hangs the scene's skid marks under that root, applies the slow-motion slider and
/// spawns the car and modification stored by the garage from the car catalogue. At start it turns
/// vertical sync off, shows the soft-body skeleton through the renderer on its own object (hidden)
/// and collects the scene's suspension wheels.
///
/// Every fixed step it drives the simulation in one order: the wheels (while the first collected
/// wheel exists), the soft-body step and the integration step (while a body is registered), then
/// the floating origin: an axis on which the car root lies strictly farther than
/// `mapShiftThreshold` from the world origin is shifted back by the car's coordinate on it, moving
/// the car root, every node (position and previous position) and the map origin together.
///
/// Every frame it restarts the scene on a release of "Restart" (once the skinning manager's normal
/// fix has finished) and toggles the skeleton view on a release of "ShowSkeleton".
class QB_GameManager : public engine::Component, public Tarquel::Kelm::MapOriginSource {
 public:
  QB_GameManager();
  ~QB_GameManager() override;

  // Editor-set unless noted.
  engine::Ref<engine::Slider> timeScaleSlider;  ///< its value: the time scale and, clamped to 0..1, the pitch
  std::shared_ptr<engine::AudioMixer> mixer;    ///< receives the pitch
  std::string pitchParameterName = "PitchBend";  ///< the mixer's exposed pitch parameter
  /// The scene's managers; the scenes' singletons when left empty.
  engine::Ref<QB_SoftBodyManager> softBodyManager;
  engine::Ref<QB_ConstraintsManager> constraintsManager;
  engine::Ref<engine::GameObject> carIns;              ///< the spawned car (set by SpawnCar)
  engine::Ref<engine::MeshRenderer> skeletonRenderer;  ///< set at start: the renderer on this object
  engine::Ref<engine::CanvasGroup> canvasGroup;        ///< the driving UI `ChangeVisibility` shows and hides
  engine::Ref<engine::CanvasGroup> canvasGroupButton;  ///< the visibility button itself
  /// The game-info catalogue; replaced at creation by a copy extended with the mod maps.
  std::shared_ptr<QB_GameInfo> gameInfo;
  std::shared_ptr<Cars_SO> carsList;  ///< the car catalogue the car is spawned from
  /// Set at creation from the skinning manager's `Instance`.
  engine::Ref<QB_SoftBodySkinningManager> softBodySkinningManager;
  int currentCar = 0;                        ///< catalogue index of the spawned car
  engine::Ref<engine::Transform> mapOrigin;  ///< root of the built map: the floating-origin root
  /// The suspension wheels stepped every fixed step (collected at start).
  std::vector<engine::Ref<Tarquel::Kelm::Torvix>> wheelColliders;
  float mapShiftThreshold = 50.0f;                ///< metres from the world origin, per axis
  std::shared_ptr<engine::Template> mapTemplate;  ///< the map built at creation
  /// The heads-up display; a spawned car's soft-body-native controller is handed to it.
  engine::Ref<QB_Dashboard> dashboard;

  /// Instantiates the template of car `carId`, modification `carModificationId` of `carsList` at
  /// the template's own pose, hands its `QB_CarController` (none for a suspension-wheel car) to
  /// the dashboard and starts the skinning manager's normal fix. An index outside the
  /// catalogue (negative included) or a missing template logs an error and spawns nothing.
  void SpawnCar(int carId, int carModificationId);
  /// Destroys the spawned car, when there is one.
  void DestroyCar();
  /// Bound to the slider's value change.
  void ChangeTimeScale();
  /// The floating-origin check and shift; run at the end of every fixed step.
  void UpdateMapOrigin();
  /// Bound to the visibility button: the driving UI's alpha 0 becomes 1, anything else 0; the
  /// button fades to 0.15 while the UI is hidden.
  void ChangeVisibility();
  /// Bound to the back-to-menu button: loads build index 1.
  void Menu();
  /// Loads the scene with that build index.
  void ChangeScene(int scene);

  /// The time scale = the slider's value; the mixer's pitch parameter = that value clamped to 0..1.
  void UpdateTimeScaleAndPitch();
  /// Destroys the car and reloads the active scene, once the normal fix started at spawn has set
  /// the skinning manager's `normalsUpdated` (at once when no fix was started: no car or no
  /// skinning manager). Before that it does nothing.
  void Restart();
  /// Whether `Restart` would reload now.
  bool CanRestart() const;

  /// The floating-origin root, for the wheels that break off.
  engine::Transform* MapOriginTransform() const override;

  const char* TypeName() const override { return "Norvane::QB_GameManager"; }

 protected:
  void OnEnable() override { controls_.Enable(); }
  void OnDisable() override { controls_.Disable(); }
  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  engine::ControlReaders controls_{"Restart", "ShowSkeleton"};  // shown on screen while enabled
  /// A stored car and modification outside the catalogue become the first car that has a
  /// modification, with its modification 0 (one warning line); a valid pair is kept.
  void FirstValidChoice(int& car, int& modification) const;
  void BuildMap();
  void PlaceSkidmarks();
  /// Gives the scene's orbit camera the car to follow when it has no target yet.
  void AimCamera(engine::Transform& car) const;
  void ToggleSkeleton();
  /// Sets the scene's orbit camera's follow flag, when there is an orbit camera.
  static void SetCameraFollow(bool follow);

  bool normalFixStarted_ = false;
};

}  // namespace Norvane
