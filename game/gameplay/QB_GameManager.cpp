/*
 * Builds the driving scene and then steps its simulation. Awake goes from catalogue to map to car,
 * because the map choice is looked up in the merged catalogue. Start then collects the wheels
 * found in the scene, and FixedUpdate steps them, the soft bodies and finally the floating origin.
 * The wheels, the soft-body manager and the map root are held as references that are checked
 * before use, so a missing one skips its part of the work. A restart reloads the whole scene
 * instead of resetting this state.
 */
#include "game/gameplay/QB_GameManager.h"

#include <algorithm>
#include <cmath>
#include <glm/vec3.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/services/Application.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/gameplay/Cars_SO.h"
#include "game/gameplay/DriveRunStats.h"
#include "game/gameplay/GameInfoManager.h"
#include "game/gameplay/MapChoice.h"
#include "game/gameplay/QB_GameInfo.h"
#include "game/softbody/QB_ConstraintsManager.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/softbody/QB_SoftBodySkinningManager.h"
#include "game/softbody/SlowMotion.h"
#include "game/softbody/SoftBodyFixedStep.h"
#include "game/vehicle/QB_CarController.h"
#include "game/vehicle/QB_Dashboard.h"
#include "game/vehicle/QB_OrbitalCameraController.h"
#include "game/vehicle/QB_Skidmarks.h"

namespace Norvane {

QB_GameManager::QB_GameManager() = default;
QB_GameManager::~QB_GameManager() = default;

void QB_GameManager::Awake() {
  // The run report's view of the drive (one per runtime; it outlives scene reloads).
  engine::Runtime::Current().Module<DriveRunStats>();

  // The clone keeps mod maps out of the shared asset. This must come before BuildMap, which looks
  // up the chosen index in the merged list.
  if (gameInfo) gameInfo = GameInfoManager::LoadMods(gameInfo->Clone());
  // This reference is overwritten in any case, while the two below keep a manager set in the
  // editor.
  softBodySkinningManager = QB_SoftBodySkinningManager::Instance();
  if (!softBodyManager) softBodyManager = QB_SoftBodyManager::Instance();
  if (!constraintsManager) constraintsManager = QB_ConstraintsManager::Instance();
  BuildMap();
  // Needs the map root that BuildMap has just set; without one the skid marks stay where they are.
  PlaceSkidmarks();
  UpdateTimeScaleAndPitch();
  int car = engine::PlayerPrefs::GetInt("CurrentCarItem", 0);
  int modification = engine::PlayerPrefs::GetInt("CurrentCarModificationItem", 0);
  // Corrects the stored pair before SpawnCar, which refuses a bad index instead of replacing it.
  FirstValidChoice(car, modification);
  SpawnCar(car, modification);
}

// With stored car 7, a first car without modifications and a second with two, the result is car 1,
// modification 0. If no car has a modification, both values stay as they are and SpawnCar logs the
// error.
void QB_GameManager::FirstValidChoice(int& car, int& modification) const {
  const Cars_SO* cars = carsList.get();
  if (!cars) return;
  // Counts an index outside the list as zero modifications, so one comparison covers both a bad
  // car and a bad modification.
  const auto count = [cars](int index) {
    return index >= 0 && static_cast<std::size_t>(index) < cars->carItems.size()
               ? static_cast<int>(cars->carItems[static_cast<std::size_t>(index)].carModificationUI.size())
               : 0;
  };
  if (modification >= 0 && modification < count(car)) return;
  for (int index = 0; index < static_cast<int>(cars->carItems.size()); ++index) {
    if (count(index) == 0) continue;
    engine::Log::Warning(
        "Stored car {} modification {} is not in the car catalogue; car {} modification 0 is spawned", car,
        modification, index);
    car = index;
    modification = 0;
    return;
  }
}

void QB_GameManager::BuildMap() {
  // The map chosen in the menu during this run, else the scene's own.
  const std::shared_ptr<engine::Template> chosen =
      engine::Runtime::Current().Module<MapChoice>().Resolve(gameInfo.get(), mapTemplate);
  if (!chosen) {
    engine::Log::Error("Game manager \"{}\": no map template set; the scene has no map", gameObject().name());
    return;
  }
  engine::GameObject& map = engine::Instantiate(*chosen);
  // The root becomes the floating origin, so whatever hangs under it moves along when the world is
  // shifted.
  mapOrigin = &map.transform();
}

void QB_GameManager::PlaceSkidmarks() {
  auto* skidmarks = engine::FindObjectOfType<QB_Skidmarks>();
  engine::Transform* origin = mapOrigin.get();
  if (!skidmarks || !origin) return;
  skidmarks->transform().SetParent(origin);
  // Set after the parent, since a local position is relative to it: the marks end up exactly on
  // the map root.
  skidmarks->transform().SetLocalPosition(glm::vec3(0.0f));
}

// The checks run from catalogue to car to modification to template, and each returns before
// anything is instantiated, so a failed call leaves carIns and currentCar unchanged.
void QB_GameManager::SpawnCar(int carId, int carModificationId) {
  engine::Log::Info("{} {}", carId, carModificationId);
  const Cars_SO* cars = carsList.get();
  if (!cars) {
    engine::Log::Error("Game manager \"{}\": no car catalogue set; no car is spawned", gameObject().name());
    return;
  }
  if (carId < 0 || static_cast<std::size_t>(carId) >= cars->carItems.size()) {
    engine::Log::Error("Car {} is not in the car catalogue ({} cars); no car is spawned", carId,
                       cars->carItems.size());
    return;
  }
  const CarItemUI& car = cars->carItems[static_cast<std::size_t>(carId)];
  if (carModificationId < 0 || static_cast<std::size_t>(carModificationId) >= car.carModificationUI.size()) {
    engine::Log::Error("Car \"{}\" has no modification {} ({} modifications); no car is spawned", car.carName,
                       carModificationId, car.carModificationUI.size());
    return;
  }
  // The two parts are joined with nothing between them, so a separator has to be part of the
  // catalogue's text.
  const std::string path =
      car.nameResource +
      car.carModificationUI[static_cast<std::size_t>(carModificationId)].nameResourceModification;
  const std::shared_ptr<engine::Template> carTemplate = engine::Resources::Load<engine::Template>(path);
  if (!carTemplate) {
    engine::Log::Error("No car template at \"{}\"; no car is spawned", path);
    return;
  }
  engine::Log::Info("{}", carTemplate->name().empty() ? carTemplate->path() : carTemplate->name());

  engine::GameObject& instance = engine::Instantiate(*carTemplate);
  carIns = &instance;
  currentCar = carId;
  AimCamera(instance.transform());
  // A car without this controller hands the dashboard a null one, which replaces any earlier
  // car's.
  if (QB_Dashboard* board = dashboard.get()) board->currentCar = instance.GetComponent<QB_CarController>();
  if (QB_SoftBodySkinningManager* skinning = softBodySkinningManager.get()) {
    StartCoroutine(skinning->FixNormals());
    // From here on CanRestart waits for normalsUpdated. The flag stays false without a skinning
    // manager, so a restart is not held up by a fix that never began.
    normalFixStarted_ = true;
  }
}

void QB_GameManager::AimCamera(engine::Transform& car) const {
  auto* camera = engine::FindObjectOfType<QB_OrbitalCameraController>();
  // A target that is already set wins over the spawned car.
  if (camera && !camera->target) camera->target = &car;
}

void QB_GameManager::DestroyCar() {
  if (engine::GameObject* car = carIns.get()) engine::Destroy(*car);
}

void QB_GameManager::Start() {
  engine::QualitySettings::SetVSyncCount(0);
  auto* filter = gameObject().GetComponent<engine::MeshFilter>();
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  // The manager builds the skeleton mesh for this object's renderer; the mesh reaches the object
  // only if it also has a mesh filter.
  if (QB_SoftBodyManager* manager = softBodyManager.get(); manager && renderer) {
    std::shared_ptr<engine::Mesh> mesh = manager->CreateMesh(*renderer);
    if (filter) filter->SetSharedMesh(std::move(mesh));
  }
  skeletonRenderer = renderer;
  if (renderer) renderer->SetEnabled(false);

  wheelColliders.clear();
  // The car was instantiated in Awake, so its wheels are already there to be found.
  for (Tarquel::Kelm::Torvix* wheel : engine::FindObjectsOfType<Tarquel::Kelm::Torvix>()) {
    wheelColliders.emplace_back(wheel);
  }
  engine::Log::Info("wheelColliders: {}", wheelColliders.size());
}

void QB_GameManager::Update() {
  if (engine::Input::GetButtonUp("Restart")) Restart();
  if (engine::Input::GetButtonUp("ShowSkeleton")) ToggleSkeleton();
}

void QB_GameManager::ToggleSkeleton() {
  engine::MeshRenderer* renderer = skeletonRenderer.get();
  if (!renderer) return;
  renderer->SetEnabled(!renderer->enabled());
  // The camera follows the car's turning only with the skeleton hidden and the time scale at
  // exactly 1. Read after the toggle, enabled() is the new state.
  SetCameraFollow(!renderer->enabled() && engine::Time::TimeScale() == 1.0f);
}

void QB_GameManager::SetCameraFollow(bool follow) {
  if (auto* camera = engine::FindObjectOfType<QB_OrbitalCameraController>())
    camera->followTargetYRotation = follow;
}

void QB_GameManager::FixedUpdate() {
  // The gate looks at the first wheel alone; a broken-off wheel does nothing in its own step.
  if (!wheelColliders.empty() && wheelColliders.front()) {
    for (const auto& wheel : wheelColliders) {
      // Each reference is checked again, because the gate above only vouches for the first wheel.
      if (Tarquel::Kelm::Torvix* w = wheel.get()) w->StepUpdate();
    }
  }
  RunSoftBodyFixedStep(softBodyManager.get(), constraintsManager.get());
  // Comes last, so the wheels and soft bodies finish the step in one coordinate frame before
  // everything is shifted.
  UpdateMapOrigin();
}

// With a threshold of 50 and the car at (60, 3, -20), the offset is (60, 0, 0): the car goes to
// (0, 3, -20) and the map root moves by -60 on x. Car, nodes and map must all take the same
// offset, or they would move relative to each other.
void QB_GameManager::UpdateMapOrigin() {
  engine::GameObject* car = carIns.get();
  if (!car) return;
  const glm::vec3 p = car->transform().position();
  glm::vec3 offset(0.0f);
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(p[axis]) > mapShiftThreshold) offset[axis] = p[axis];
  }
  // The exact comparison works because an axis within the threshold keeps the 0 it was given.
  if (offset == glm::vec3(0.0f)) return;

  car->transform().SetPosition(p - offset);
  if (QB_SoftBodyManager* manager = softBodyManager.get()) manager->ApplyMapOriginOffset(offset);
  if (engine::Transform* origin = mapOrigin.get()) origin->SetPosition(origin->position() - offset);
  // A wheel that never attached to its node hangs at the scene root: move it by the same offset.
  for (const auto& wheel : wheelColliders) {
    Tarquel::Kelm::Torvix* w = wheel.get();
    // A wheel with a parent is left out, as it already moves with that parent and would be shifted
    // twice.
    if (w && !w->transform().parent()) w->transform().SetPosition(w->transform().position() - offset);
  }
}

void QB_GameManager::UpdateTimeScaleAndPitch() {
  ApplySlowMotion(timeScaleSlider.get(), mixer.get(), pitchParameterName);
}

void QB_GameManager::ChangeTimeScale() {
  UpdateTimeScaleAndPitch();
}

void QB_GameManager::ChangeVisibility() {
  engine::CanvasGroup* group = canvasGroup.get();
  if (!group) return;
  group->SetAlpha(group->alpha() == 0.0f ? 1.0f : 0.0f);
  // Read back after the change, so the button and the camera follow the new state. An alpha of 0.5
  // counts as shown and goes to 0.
  const bool shown = group->alpha() == 1.0f;
  if (engine::CanvasGroup* button = canvasGroupButton.get()) button->SetAlpha(shown ? 1.0f : 0.15f);
  SetCameraFollow(shown && engine::Time::TimeScale() == 1.0f);
}

void QB_GameManager::Menu() {
  ChangeScene(1);
}

void QB_GameManager::ChangeScene(int scene) {
  engine::SceneManager::LoadScene(scene);
}

// True when no fix was started, when the skinning manager is gone, or when it reports its normals
// as updated.
bool QB_GameManager::CanRestart() const {
  if (!normalFixStarted_) return true;
  const QB_SoftBodySkinningManager* skinning = softBodySkinningManager.get();
  return !skinning || skinning->normalsUpdated;
}

void QB_GameManager::Restart() {
  if (!CanRestart()) return;
  DestroyCar();
  // Reloads by build index, so the scene runs Awake again and rereads the stored car and the map
  // choice.
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

// Null until BuildMap has succeeded; the node grabber also reads it, through the MapOriginSource
// interface, to park the camera.
engine::Transform* QB_GameManager::MapOriginTransform() const {
  return mapOrigin.get();
}

}  // namespace Norvane
