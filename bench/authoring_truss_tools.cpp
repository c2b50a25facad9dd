// The truss tools' two per-use costs on the demo car (180 nodes, 795 links):
//  - the top-view sprite at 512 x 512 (a 512 x 205 texture), against the floor every drawing pays
//    (a new texture filled from the blank pixel array and uploaded);
//  - one frame of the screen-space truss visualiser (180 node buttons and 795 link lines following
//    the truss), against the same frame with the visualiser switched off.
// Run from the repository root (or set SOFTCAR_CONTENT_DIR) so that content/ is found.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/GameRegistration.h"
#include "game/authoring/TrussVisualizer.h"
#include "game/authoring/TrussVisualizerScreenSpace.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/softbody/TrussFile.h"

namespace {

std::filesystem::path Content() {
  const char* dir = std::getenv("SOFTCAR_CONTENT_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path("content");
}

/// A runtime over the shipped content with the game's components and loaders.
struct Scene {
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
  std::shared_ptr<OvTruss> truss;

  Scene() {
    engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.contentRoot = Content()});
    RegisterGameLoaders(engine::ContentModule::Install(*runtime, registry));
    truss = LoadTrussFile(Content() / "trusses" / "democar.truss.json");
  }
};

void BM_TopViewSprite512(benchmark::State& state) {
  Scene scene;
  if (!scene.truss) {
    state.SkipWithError("no content/trusses/democar.truss.json");
    return;
  }
  engine::GameObject& view = engine::GameObject::Create("TopView");
  engine::RectTransform::Of(view).SetSizeDelta({512, 512});
  view.AddComponent<engine::Image>();
  auto& visualizer = view.AddComponent<TrussVisualizer>();
  const std::vector<const OvTruss*> trusses{scene.truss.get()};
  for (auto _ : state) {
    visualizer.DrawTrusses(trusses);
    benchmark::DoNotOptimize(visualizer.texture().get());
  }
  state.counters["texels"] =
      static_cast<double>(visualizer.texture()->width() * visualizer.texture()->height());
}
BENCHMARK(BM_TopViewSprite512)->Unit(benchmark::kMicrosecond);

/// Baseline: what every drawing of that size pays before a single link, a blank copy into a new
/// uploaded texture.
void BM_BlankTexture512x205(benchmark::State& state) {
  const std::vector<engine::Color> blank(512u * 205u);
  for (auto _ : state) {
    std::vector<engine::Color> pixels = blank;
    auto texture = engine::Texture2D::Create(512, 205, engine::TextureFormat::ARGB32, false);
    texture->SetPixels(pixels);
    texture->Apply();
    benchmark::DoNotOptimize(texture.get());
  }
}
BENCHMARK(BM_BlankTexture512x205)->Unit(benchmark::kMicrosecond);

/// The demo car at the origin seen by a camera 8 m behind it, and the visualiser over its truss.
void VisualiserFrame(benchmark::State& state, bool visualiserOn) {
  Scene scene;
  if (!scene.truss) {
    state.SkipWithError("no content/trusses/democar.truss.json");
    return;
  }
  engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject.SetTag(engine::Camera::kMainCameraTag);
  cameraObject.transform().SetPosition({0, 1, -8});
  cameraObject.AddComponent<engine::Camera>();
  engine::GameObject::Create("Managers").AddComponent<Norvane::QB_SoftBodyManager>();
  engine::GameObject& car = engine::GameObject::Create("Car");
  car.SetActive(false);
  auto& body = car.AddComponent<Norvane::QB_SoftBody>();
  body.truss = scene.truss;
  car.SetActive(true);

  engine::GameObject& canvasObject = engine::GameObject::Create("Canvas");
  engine::RectTransform::Of(canvasObject);
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  engine::GameObject& rect = engine::GameObject::Create("SelectionRect");
  engine::RectTransform::Of(rect);
  rect.transform().SetParent(&canvasObject.transform(), false);
  engine::GameObject& links = engine::GameObject::Create("Links");
  engine::RectTransform::Of(links);
  links.transform().SetParent(&canvasObject.transform(), false);
  engine::GameObject& toggles = engine::GameObject::Create("Toggles");
  toggles.transform().SetParent(&canvasObject.transform(), false);

  engine::GameObject& object = engine::GameObject::Create("Visualiser");
  object.SetActive(false);
  auto& v = object.AddComponent<TrussVisualizerScreenSpace>();
  v.softBodies.emplace_back(&body);
  v.canvas = &canvas;
  v.nodeUIPrefab = engine::Resources::Load<engine::Template>("templates/authoring/node-button.template.json");
  v.gizmoPrefab = engine::Resources::Load<engine::Template>("templates/authoring/gizmo-handle.template.json");
  v.highlightLinkMaterial =
      engine::Resources::Load<engine::Material>("meshes/truss-link-highlight.material.json");
  v.defaultLinkMaterial = engine::Resources::Load<engine::Material>("meshes/truss-link.material.json");
  v.selectionRectImage = &rect.AddComponent<engine::Image>();
  v.linksToggle = &links.AddComponent<engine::Toggle>();
  v.toggleContainer = &engine::RectTransform::Of(toggles);
  object.SetActive(true);
  scene.runtime->Tick(1.0f / 60.0f);  // start: buttons and lines are built
  if (!visualiserOn) v.SetEnabled(false);
  for (auto _ : state) scene.runtime->Tick(1.0f / 60.0f);
  state.counters["buttons"] = v.nodeButtonCount();
  state.counters["lines"] = v.linkLineCount();
}

void BM_VisualiserFrame(benchmark::State& state) {
  VisualiserFrame(state, true);
}
BENCHMARK(BM_VisualiserFrame)->Unit(benchmark::kMicrosecond);

/// Baseline: the same scene's frame with the visualiser off.
void BM_FrameWithoutVisualiser(benchmark::State& state) {
  VisualiserFrame(state, false);
}
BENCHMARK(BM_FrameWithoutVisualiser)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
