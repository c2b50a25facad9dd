/*
 * Builds a small editor world in a temporary folder and drives it by simulated input. The
 * constructor prepares content, registry and runtime in that order, then the camera, wall and
 * editor, and ticks once. Input helpers change pointer, button or key state, and that state takes
 * effect in the next ticked frame; some of them tick by themselves, others leave it to the test.
 */
#include "tests/game/authoring/EditorScene.h"

#include <fstream>

#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/GameRegistration.h"
#include "game/authoring/CarEdit.h"

namespace authoring_test {

EditorScene::EditorScene() : content_(dir.path() / "content"), data_(dir.path() / "data") {
  std::filesystem::create_directories(content_ / "trusses");
  // An empty scene list is enough content, as the objects are created below in code. The temporary
  // stream closes at the end of the statement, so the file is complete before the runtime starts.
  std::ofstream(content_ / "build.json") << R"({"scenes": []})";
  engine::RegisterEngineComponents(registry);
  RegisterGameComponents(registry);
  runtime = std::make_unique<engine::Runtime>(engine::RuntimeOptions{.contentRoot = content_, .dataFolder = data_});
  RegisterGameLoaders(engine::ContentModule::Install(*runtime, registry));

  engine::GameObject& cameraObject = engine::GameObject::Create("Main Camera");
  cameraObject.SetTag(engine::Camera::kMainCameraTag);
  cameraObject.transform().SetPosition({0, 0, -5});
  camera = &cameraObject.AddComponent<engine::Camera>();

  engine::GameObject& wall = engine::GameObject::Create("Wall");
  // The box is 1 deep, so a centre at z = 0.5 puts its near face at z = 0.
  wall.transform().SetPosition({0, 0, 0.5f});
  wall.AddComponent<engine::BoxCollider>().SetSize({40, 40, 1});

  truss = OvTruss::CreateAsset();
  truss->SetName("edited");
  edit = &engine::GameObject::Create("Editor").AddComponent<CarEdit>();
  edit->currentTruss = truss;
  Frame();  // Start finds the camera
}

// Ends the runtime before the members go; otherwise the truss, declared after it, would be
// released first.
EditorScene::~EditorScene() { runtime.reset(); }

void EditorScene::Frame() { runtime->Tick(1.0f / 60.0f); }

// Moves the pointer without ticking, so a test can combine it with a press or key in the same
// frame.
void EditorScene::PointAt(const glm::vec3& world) {
  const glm::vec3 s = camera->WorldToScreenPoint(world);
  PointAtPixels(s.x, s.y);
}

void EditorScene::PointAtPixels(float x, float y) { engine::Input::Module().SetPointer({x, y}); }

void EditorScene::Press() {
  engine::Input::Module().SetMouseButton(0, true);
  Frame();
}

void EditorScene::Release() {
  engine::Input::Module().SetMouseButton(0, false);
  Frame();
}

void EditorScene::Click() {
  Press();
  Release();
}

// Takes two frames, one with the key down and one with it up, so the next call counts as a new
// press.
void EditorScene::Key(engine::KeyCode key) {
  Hold(key, true);
  Frame();
  Hold(key, false);
  Frame();
}

// Does not tick, and the key keeps its state until the next call, which lets a modifier span
// several clicks.
void EditorScene::Hold(engine::KeyCode key, bool down) { engine::Input::Module().SetKey(key, down); }

std::shared_ptr<OvTruss> NodesTruss(std::initializer_list<glm::vec3> positions) {
  auto truss = OvTruss::CreateAsset();
  truss->nodePosition = positions;
  truss->nodeMass.assign(positions.size(), 1.0f);
  return truss;
}

}  // namespace authoring_test
