/*
 * Prepares a temporary content folder, starts a runtime on it and assembles a live driving scene
 * for tests. The constructor writes the truss and the map, registers the component types and
 * creates the shared assets; car templates are written afterwards and must exist before Build,
 * which spawns the stored car. Build can run repeatedly on one instance, for example from a scene
 * loader: it replaces the raw object pointers, while the catalogue, game info and mixer carry
 * over. Tick and Click then advance the runtime in fixed frames.
 */
#include "tests/game/gameplay/GameManagerScene.h"

#include <array>
#include <fstream>
#include <glm/geometric.hpp>
#include <nlohmann/json.hpp>

#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/core/Transform.h"
#include "engine/input/InputModule.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/GameRegistration.h"
#include "game/softbody/TrussFile.h"

namespace gameplay_test {

namespace {

/// A unit cube of eight 1 kg nodes, every pair linked (stable at the fixed step), twelve faces.
std::shared_ptr<OvTruss> CubeTruss() {
  auto truss = OvTruss::CreateAsset();
  truss->SetNodeCount(8);
  for (int i = 0; i < 8; ++i) {
    // The bits of the index are the coordinates: node 5 is binary 101, so it sits at (1, 0, 1).
    truss->nodePosition[i] = glm::vec3(static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1),
                                       static_cast<float>((i >> 2) & 1));
    truss->nodeMass[i] = 1.0f;
  }
  for (int a = 0; a < 8; ++a) {
    // Starting at a + 1 visits each pair once, which gives 8 * 7 / 2 = 28 links.
    for (int b = a + 1; b < 8; ++b) {
      const int link = truss->linkCount();
      // The link arrays have to grow before the new slot is written. linkNodes holds two entries
      // per link, so link 3 uses entries 6 and 7.
      truss->SetLinkCount(link + 1);
      truss->linkNodes[2 * link] = a;
      truss->linkNodes[2 * link + 1] = b;
      // The length is measured from the node positions (1, √2 or √3), so the cube starts out
      // undeformed.
      truss->linkLength[link] = glm::length(truss->nodePosition[a] - truss->nodePosition[b]);
      truss->linkStiffness[link] = 25.0f;
      truss->linkDamping[link] = 10.0f;
      truss->linkElastic[link] = 0.04f;
    }
  }
  // Two triangles per side, all wound alike: the cross product of a triangle's first two edges
  // points into the cube. For {0, 1, 3} on the z = 0 side it is +z. A changed face should keep
  // this order.
  const std::array<std::array<int, 3>, 12> faces{{{0, 1, 3},
                                                  {0, 3, 2},
                                                  {4, 6, 7},
                                                  {4, 7, 5},
                                                  {0, 4, 5},
                                                  {0, 5, 1},
                                                  {2, 3, 7},
                                                  {2, 7, 6},
                                                  {0, 2, 6},
                                                  {0, 6, 4},
                                                  {1, 5, 7},
                                                  {1, 7, 3}}};
  for (const auto& face : faces) {
    const int j = truss->faceCount();
    truss->SetFaceCount(j + 1);
    for (int k = 0; k < 3; ++k) truss->faceNodes[3 * j + k] = face[static_cast<std::size_t>(k)];
  }
  // WriteCar attaches its wheels to these sets by name, so the names must match there.
  truss->nodesSet.push_back({"Wheel", {0}});
  truss->nodesSet.push_back({"Wheel2", {1}});
  return truss;
}

void WriteText(const std::filesystem::path& file, const std::string& text) {
  // An output stream does not create missing folders, so the parents are made first.
  std::filesystem::create_directories(file.parent_path());
  // The stream is a temporary that closes at the end of the statement, so the file is complete on
  // return. An existing file is replaced.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

CarModificationUI Modification(const std::string& suffix) {
  CarModificationUI modification;
  modification.carNameModification = suffix;
  modification.nameResourceModification = suffix;
  return modification;
}

}  // namespace

// content_ is derived from dir_, which relies on dir_ being declared first in the class.
GameManagerScene::GameManagerScene() : content_(dir_.path() / "content") {
  SaveTrussFile(*CubeTruss(), content_ / "trusses" / "cube.truss.json");
  // The centre at y = -0.5 plus half the height of 1 puts the floor's top at y = 0.
  const nlohmann::json floor = {{"name", "Floor"},
                                {"position", {0, -0.5, 0}},
                                {"components", {{{"type", "BoxCollider"}, {"size", {200, 1, 200}}}}}};
  WriteText(content_ / "templates" / "Maps" / "Flat.template.json",
            nlohmann::json{{"objects", {{{"name", "Flat"}, {"children", {floor}}}}}}.dump());

  // Both sets of component types are registered before the content module receives the registry.
  engine::RegisterEngineComponents(registry_);
  RegisterGameComponents(registry_);
  runtime_ = std::make_unique<engine::Runtime>(
      engine::RuntimeOptions{.contentRoot = content_, .dataFolder = dir_.path() / "data"});
  RegisterGameLoaders(engine::ContentModule::Install(*runtime_, registry_));

  cars = engine::CreateInstance<Cars_SO>();
  CarItemUI cube;
  cube.carName = "Cube";
  // With the modification "A" this prefix matches the template that WriteCar creates for the path
  // "Cube/A".
  cube.nameResource = "templates/Cars/Cube/";
  cube.carModificationUI = {Modification("A"), Modification("B"), Modification("Missing")};
  CarItemUI other;
  other.carName = "Other";
  other.nameResource = "templates/Cars/Other/";
  other.carModificationUI = {Modification("A")};
  cars->carItems = {cube, other};

  gameInfo = engine::CreateInstance<Norvane::QB_GameInfo>();
  gameInfo->SetName("Shipped");
  mixer = engine::AudioMixer::Create("Drive");
  mixer->ExposeParameter("PitchBend", engine::MixerParameterTarget::Pitch, 1.0f);
}

// Members are destroyed in reverse order of declaration, so the runtime goes first, while the
// registry, the content folder and the shared assets still exist. Keep runtime_ last in the class.
GameManagerScene::~GameManagerScene() = default;

void GameManagerScene::WriteCar(const std::string& path, const std::string& name, const glm::vec3& position,
                                bool softBody, int wheels) {
  // An explicit array keeps the value an empty list, not null, when the car has no soft body. The
  // same holds for the children without wheels.
  nlohmann::json components = nlohmann::json::array();
  if (softBody) {
    components.push_back(
        {{"type", "Norvane::QB_SoftBody"}, {"truss", "trusses/cube.truss.json"}, {"nodeBindsLayer", 3}});
  }
  nlohmann::json children = nlohmann::json::array();
  for (int i = 0; i < wheels; ++i) {
    // The wheel finds the soft body through the root's name, so a car with wheels needs softBody
    // left on.
    nlohmann::json wheel = {{"type", "Tarquel::Kelm::Torvix"},
                            {"softBody", {{"object", name}, {"component", "Norvane::QB_SoftBody"}}},
                            {"parentNodeSet", i == 0 ? "Wheel" : "Wheel2"},
                            {"_layerMask", {0}},
                            {"_radius", 0.3},
                            {"_suspensionTravel", 0.2},
                            {"_suspensionSpring", 3000},
                            {"_suspensionBump", 300},
                            {"_suspensionRebound", 300}};
    // Wheel i sits at x = i, which matches the cube's nodes 0 and 1 at (0, 0, 0) and (1, 0, 0),
    // the nodes of the sets it is tied to.
    children.push_back({{"name", "Wheel" + std::to_string(i)},
                        {"layer", 3},
                        {"position", {static_cast<float>(i), 0, 0}},
                        {"components", {wheel}}});
  }
  const nlohmann::json root = {{"name", name},
                               {"position", {position.x, position.y, position.z}},
                               {"components", components},
                               {"children", children}};
  WriteText(content_ / "templates" / "Cars" / (path + ".template.json"),
            nlohmann::json{{"objects", {root}}}.dump());
}

void GameManagerScene::WriteStandardCars() {
  // At y = 0.3 the cube's lowest nodes start 0.3 above the floor.
  WriteCar("Cube/A", "CubeA", glm::vec3(0.0f, 0.3f, 0.0f));
  WriteCar("Cube/B", "CubeB", glm::vec3(0.0f, 0.3f, 0.0f));
  WriteCar("Other/A", "OtherA", glm::vec3(0.0f, 0.3f, 0.0f));
}

Norvane::QB_GameManager& GameManagerScene::Build(const Options& options) {
  engine::GameObject& managers = engine::GameObject::Create("SoftBodyManagers");
  manager = &managers.AddComponent<Norvane::QB_SoftBodyManager>();
  // Layer 3 is also the one WriteCar gives to the node binds and the wheels, so the number has to
  // change in both places.
  manager->collisionLayers = engine::LayerMask::Everything().Without(3);
  constraints = &managers.AddComponent<Norvane::QB_ConstraintsManager>();
  if (options.withSkinning) skinning = &managers.AddComponent<Norvane::QB_SoftBodySkinningManager>();

  engine::GameObject& marks = engine::GameObject::Create("SkidMarks");
  marks.transform().SetPosition(glm::vec3(3.0f, 4.0f, 5.0f));
  marks.AddComponent<engine::MeshFilter>();
  marks.AddComponent<engine::MeshRenderer>();
  skidmarks = &marks.AddComponent<Norvane::QB_Skidmarks>();

  if (options.withCamera) {
    camera = &engine::GameObject::Create("Main Camera").AddComponent<Norvane::QB_OrbitalCameraController>();
  }
  slider = &engine::GameObject::Create("Slider").AddComponent<engine::Slider>();
  // The maximum is set before the value, so that a requested 2.0 is already within range when it
  // is stored.
  slider->SetMaxValue(2.0f);
  slider->SetValueWithoutNotify(options.sliderValue);
  group = &engine::GameObject::Create("Panel").AddComponent<engine::CanvasGroup>();
  buttonGroup = &engine::GameObject::Create("HideUI").AddComponent<engine::CanvasGroup>();

  engine::GameObject& object = engine::GameObject::Create("GameManager");
  // The object stays inactive while its fields are filled, because the manager uses the slider,
  // the car list and the map as it is created.
  object.SetActive(false);
  object.AddComponent<engine::MeshFilter>();
  object.AddComponent<engine::MeshRenderer>();
  gameManager = &object.AddComponent<Norvane::QB_GameManager>();
  gameManager->timeScaleSlider = slider;
  gameManager->mixer = mixer;
  gameManager->softBodyManager = manager;
  gameManager->constraintsManager = constraints;
  gameManager->canvasGroup = group;
  gameManager->canvasGroupButton = buttonGroup;
  gameManager->gameInfo = gameInfo;
  gameManager->carsList = cars;
  gameManager->mapShiftThreshold = options.mapShiftThreshold;
  // The path is relative to the content root and leaves out the ".template.json" ending of the
  // file the constructor wrote.
  gameManager->mapTemplate = engine::Resources::Load<engine::Template>("templates/Maps/Flat");
  // Activation creates the manager, so the time scale is applied and the stored car spawned by the
  // time Build returns, before any Tick.
  object.SetActive(true);
  return *gameManager;
}

void GameManagerScene::Tick(int frames) {
  for (int i = 0; i < frames; ++i) runtime_->Tick(kFrame);
}

void GameManagerScene::Click(const std::string& button) {
  auto& input = runtime_->Module<engine::InputModule>();
  // The button needs a frame in each state for the release to be noticed, so one click advances
  // the scene by two frames, or 1/30 s.
  input.SetVirtualButton(button, true);
  Tick();
  input.SetVirtualButton(button, false);
  Tick();
}

float GameManagerScene::pitch() const {
  // If the mixer does not fill in the value, the result is -1, which lies outside the 0 to 1 range
  // the tests expect.
  float value = -1.0f;
  mixer->GetFloat("PitchBend", value);
  return value;
}

}  // namespace gameplay_test
