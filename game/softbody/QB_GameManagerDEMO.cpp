/*
 * Wires a demo scene together and forwards its events to the soft-body managers. Creation applies
 * the slider and activates the car, start-up builds the skeleton mesh, and from then on fixed
 * steps drive the simulation while frame updates only read the buttons. The references are checked
 * before use because a scene may leave them unset; a missing car or soft-body manager is logged
 * and the rest still runs.
 */
#include "game/softbody/QB_GameManagerDEMO.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "game/softbody/QB_ConstraintsManager.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/softbody/QB_SoftBodySkinningManager.h"
#include "game/softbody/SlowMotion.h"
#include "game/softbody/SoftBodyFixedStep.h"

namespace Norvane {

QB_GameManagerDEMO::QB_GameManagerDEMO() = default;
QB_GameManagerDEMO::~QB_GameManagerDEMO() = default;

void QB_GameManagerDEMO::Awake() {
  softBodySkinningManager = QB_SoftBodySkinningManager::Instance();
  // Applies the slider's initial position, which no change event has reported yet.
  UpdateTimeScaleAndPitch();
  if (engine::GameObject* carObject = car.get()) {
    carObject->SetActive(true);
  } else {
    engine::Log::Warning("Demo driver \"{}\": no car to start", gameObject().name());
  }
  if (!softBodyManager) {
    engine::Log::Warning("Demo driver \"{}\": no soft-body manager set; nothing is stepped",
                         gameObject().name());
  }
  if (QB_SoftBodySkinningManager* skinning = softBodySkinningManager.get()) {
    // Started after the car is activated, so the car's bodies have had their chance to register
    // first.
    StartCoroutine(skinning->FixNormals());
  }
}

// Builds the skeleton mesh here rather than in Awake, because the car activated there registers
// its bodies first. The mesh needs a renderer on this object; without a filter it is created but
// not shown.
void QB_GameManagerDEMO::Start() {
  engine::Screen::SetTargetFrameRate(60);
  auto* filter = gameObject().GetComponent<engine::MeshFilter>();
  auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
  if (QB_SoftBodyManager* manager = softBodyManager.get(); manager && renderer) {
    std::shared_ptr<engine::Mesh> mesh = manager->CreateMesh(*renderer);
    if (filter) filter->SetSharedMesh(std::move(mesh));
  }
  // Stored even when null; Update tests it before toggling.
  skeletonRenderer = renderer;
  if (renderer) renderer->SetEnabled(false);
}

void QB_GameManagerDEMO::Update() {
  if (engine::Input::GetButtonUp("Restart")) Restart();
  if (engine::Input::GetButtonUp("ShowSkeleton")) {
    if (engine::MeshRenderer* renderer = skeletonRenderer.get()) renderer->SetEnabled(!renderer->enabled());
  }
}

void QB_GameManagerDEMO::FixedUpdate() {
  RunSoftBodyFixedStep(softBodyManager.get(),
                       constraintsManager ? constraintsManager.get() : QB_ConstraintsManager::Instance());
}

void QB_GameManagerDEMO::UpdateTimeScaleAndPitch() {
  ApplySlowMotion(timeScaleSlider.get(), mixer.get(), pitchParameterName);
}

void QB_GameManagerDEMO::ChangeTimeScale() {
  UpdateTimeScaleAndPitch();
}

void QB_GameManagerDEMO::ChangeVisibility() {
  engine::CanvasGroup* group = canvasGroup.get();
  if (!group) return;
  // The exact comparison is sound for toggling because this method only writes 0 and 1. Any other
  // alpha, such as 0.5, counts as visible and goes to 0 first.
  group->SetAlpha(group->alpha() == 0.0f ? 1.0f : 0.0f);
}

void QB_GameManagerDEMO::Restart() {
  // Reloading by build index makes the active scene start over, so Awake and Start run again on a
  // new driver.
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void QB_GameManagerDEMO::Menu() { engine::SceneManager::LoadScene(1); }

// The strings are the names that scene data and UI events refer to, so renaming a member must
// leave its string alone. skeletonRenderer and softBodySkinningManager are not registered because
// Start and Awake fill them in.
void RegisterGameManagerDEMO(engine::ComponentRegistry& registry) {
  registry.Register<QB_GameManagerDEMO>("Norvane::QB_GameManagerDEMO")
      .Field("timeScaleSlider", &QB_GameManagerDEMO::timeScaleSlider)
      .Field("mixer", &QB_GameManagerDEMO::mixer)
      .Field("pitchParameterName", &QB_GameManagerDEMO::pitchParameterName)
      .Field("softBodyManager", &QB_GameManagerDEMO::softBodyManager)
      .Field("constraintsManager", &QB_GameManagerDEMO::constraintsManager)
      .Field("canvasGroup", &QB_GameManagerDEMO::canvasGroup)
      .Field("car", &QB_GameManagerDEMO::car)
      .Method("ChangeTimeScale", &QB_GameManagerDEMO::ChangeTimeScale)
      .Method("ChangeVisibility", &QB_GameManagerDEMO::ChangeVisibility)
      .Method("Restart", &QB_GameManagerDEMO::Restart)
      .Method("Menu", &QB_GameManagerDEMO::Menu);
}

}  // namespace Norvane
