/*
 * Supplies the components, record and data asset that the content tests load, and a fixture that
 * pairs a registry of those types with a runtime over a temporary content folder. A test writes
 * its files with Write, calls Install to bring the runtime and registry together, and then loads
 * documents or sets fields by name. The types expose plain fields and counters, so a test can read
 * straight from the object what loading did to it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "tests/support/TempDir.h"

namespace content_test {

enum class Mode { Force, Impulse, VelocityChange };

/// A plain record used inside lists.
struct Item {
  std::string name;
  int count = 0;
  std::vector<float> values;
};

/// A component with one field of every kind the registry encodes; Awake notes what it saw.
class Probe : public engine::Component {
 public:
  bool flag = false;
  int count = 0;
  float ratio = 0.0f;
  double precise = 0.0;
  std::string label;
  Mode mode = Mode::Force;
  glm::vec2 v2{0.0f};
  glm::vec3 v3{0.0f};
  glm::vec4 v4{0.0f};
  glm::quat rot{1.0f, 0.0f, 0.0f, 0.0f};
  engine::Color color;
  engine::LayerMask mask;
  engine::AnimationCurve curve;
  std::shared_ptr<engine::Mesh> mesh;
  std::shared_ptr<engine::Texture2D> texture;
  std::shared_ptr<engine::Sprite> sprite;
  Probe* other = nullptr;
  engine::Ref<Probe> otherRef;
  engine::GameObject* target = nullptr;
  engine::Transform* anchor = nullptr;
  std::vector<Probe*> list;
  std::vector<Item> items;
  std::vector<std::shared_ptr<engine::Mesh>> meshes;

  // Seen by Awake.
  bool awoke = false;
  // Starts at -1 while ratio starts at 0, so a test can tell an Awake that never ran from one that
  // saw an unset ratio.
  float ratioAtAwake = -1.0f;
  Probe* otherAtAwake = nullptr;
  int awakeCount = 0;

  float speed() const { return speed_; }
  void SetSpeed(float s) {
    speed_ = s;
    ++speedSets;
  }
  // Counts setter calls, which lets a test prove that a value reached speed_ through SetSpeed and
  // how often.
  int speedSets = 0;
  int pokes = 0;
  void Poke() { ++pokes; }
  // Adds instead of assigning, so a repeated call shows: one bound call with 3 on a fresh probe
  // gives 3, two would give 6.
  void Add(int n) { count += n; }
  void SetRatioValue(float v) { ratio = v; }

 protected:
  // Copies the fields at the moment of waking, because reading them later could not show whether
  // they were set before or after Awake.
  void Awake() override {
    awoke = true;
    ++awakeCount;
    ratioAtAwake = ratio;
    otherAtAwake = other;
  }

 private:
  float speed_ = 0.0f;
};

/// A second component type, for references that name their component.
class Marker : public engine::Component {
 public:
  int id = 0;
};

/// A data asset.
class Catalogue : public engine::ScriptableObject {
 public:
  std::vector<Item> items;
  std::shared_ptr<engine::Texture2D> picture;
  std::string title = "untitled";
};

// The strings are the names that the JSON in the tests uses, so renaming one means changing those
// documents too. speed is given as a getter and setter pair because speed_ is private and has no
// member pointer to offer here.
inline void RegisterTestTypes(engine::ComponentRegistry& r) {
  r.Enum<Mode>(
      {{"Force", Mode::Force}, {"Impulse", Mode::Impulse}, {"VelocityChange", Mode::VelocityChange}});
  r.Record<Item>("Test::Item")
      .Field("name", &Item::name)
      .Field("count", &Item::count)
      .Field("values", &Item::values);
  r.Register<Probe>("Test::Probe")
      .Field("flag", &Probe::flag)
      .Field("count", &Probe::count)
      .Field("ratio", &Probe::ratio)
      .Field("precise", &Probe::precise)
      .Field("label", &Probe::label)
      .Field("mode", &Probe::mode)
      .Field("v2", &Probe::v2)
      .Field("v3", &Probe::v3)
      .Field("v4", &Probe::v4)
      .Field("rot", &Probe::rot)
      .Field("color", &Probe::color)
      .Field("mask", &Probe::mask)
      .Field("curve", &Probe::curve)
      .Field("mesh", &Probe::mesh)
      .Field("texture", &Probe::texture)
      .Field("sprite", &Probe::sprite)
      .Field("other", &Probe::other)
      .Field("otherRef", &Probe::otherRef)
      .Field("target", &Probe::target)
      .Field("anchor", &Probe::anchor)
      .Field("list", &Probe::list)
      .Field("items", &Probe::items)
      .Field("meshes", &Probe::meshes)
      .Property("speed", &Probe::speed, &Probe::SetSpeed)
      .Method("Poke", &Probe::Poke)
      .Method("Add", &Probe::Add)
      .Method("SetRatioValue", &Probe::SetRatioValue);
  r.Register<Marker>("Test::Marker").Field("id", &Marker::id);
  r.Asset<Catalogue>("Test::Catalogue")
      .Field("items", &Catalogue::items)
      .Field("picture", &Catalogue::picture)
      .Field("title", &Catalogue::title);
}

/// A small OBJ quad: four corners, one normal, texture coordinates.
inline const char* kQuadObj =
    "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n"
    "vt 0 0\nvt 1 0\nvt 1 1\nvt 0 1\n"
    "vn 0 0 -1\n"
    "f 1/1/1 2/2/1 3/3/1 4/4/1\n";

/// PNG bytes of a width x height image; the top row is red, the rest blue.
std::string MakePng(int width, int height);

/// A temporary content folder, a registry with the test types and a runtime over that folder.
class ContentTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so dir already has its path when the runtime options
  // are made from it.
  ContentTest() {
    RegisterTestTypes(registry);
    rt = std::make_unique<engine::Runtime>(
        engine::RuntimeOptions{.contentRoot = dir.path() / "content", .dataFolder = dir.path() / "data"});
    std::filesystem::create_directories(dir.path() / "content");
  }
  // Ends the runtime while the registry and the folder still exist. Members are destroyed in
  // reverse order of declaration, so rt standing last gives the same order; keep it last when
  // adding members.
  ~ContentTest() override { rt.reset(); }

  // Takes a path relative to the content folder and replaces any earlier file of that name. Binary
  // mode keeps PNG bytes and line ends unchanged on Windows. The unnamed stream closes at the end
  // of its statement, so the file is complete when Write returns.
  void Write(const std::string& path, const std::string& text) {
    const auto file = dir.path() / "content" / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // Write build.json before calling this, because the build list is read during the install.
  engine::ContentModule& Install() { return engine::ContentModule::Install(*rt, registry); }

  testing_support::TempDir dir;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> rt;
};

}  // namespace content_test
