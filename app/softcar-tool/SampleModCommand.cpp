#include "app/softcar-tool/SampleModCommand.h"


#include <CLI/CLI.hpp>
#include <algorithm>
#include <array>
#include <filesystem>
#include <pugixml.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/ContentBundleWriter.h"
#include "engine/core/Log.h"
#include "engine/services/Files.h"
#include "engine/content/PngEncoder.h"

namespace {

namespace fs = std::filesystem;

/// A unit cube centred on the origin, one normal per face (objects scale it to size).
constexpr const char* kCubeObj = R"(# unit cube centred on the origin
v 0.5 -0.5 -0.5
v 0.5 0.5 -0.5
v 0.5 0.5 0.5
v 0.5 -0.5 0.5
v -0.5 -0.5 -0.5
v -0.5 0.5 -0.5
v -0.5 0.5 0.5
v -0.5 -0.5 0.5
v -0.5 0.5 -0.5
v -0.5 0.5 0.5
v 0.5 0.5 0.5
v 0.5 0.5 -0.5
v -0.5 -0.5 -0.5
v -0.5 -0.5 0.5
v 0.5 -0.5 0.5
v 0.5 -0.5 -0.5
v -0.5 -0.5 0.5
v 0.5 -0.5 0.5
v 0.5 0.5 0.5
v -0.5 0.5 0.5
v -0.5 -0.5 -0.5
v 0.5 -0.5 -0.5
v 0.5 0.5 -0.5
v -0.5 0.5 -0.5
vn 1 0 0
vn -1 0 0
vn 0 1 0
vn 0 -1 0
vn 0 0 1
vn 0 0 -1
f 1//1 2//1 3//1
f 1//1 3//1 4//1
f 5//2 7//2 6//2
f 5//2 8//2 7//2
f 9//3 10//3 11//3
f 9//3 11//3 12//3
f 13//4 15//4 14//4
f 13//4 16//4 15//4
f 17//5 18//5 19//5
f 17//5 19//5 20//5
f 21//6 23//6 22//6
f 21//6 24//6 23//6
)";

/// The map: a 200 m square of ground with its top at 0 and a 10 m ramp rising at 15 degrees
/// towards +z, 30 m ahead of the origin.
constexpr const char* kMapTemplate = R"({
  "objects": [
    {
      "name": "SampleMap",
      "children": [
        {
          "name": "Ground",
          "position": [0, -0.5, 0],
          "scale": [200, 1, 200],
          "components": [
            { "type": "MeshFilter", "mesh": "meshes/cube.obj" },
            { "type": "MeshRenderer", "materials": ["materials/ground.material.json"] },
            { "type": "BoxCollider", "size": [1, 1, 1] }
          ]
        },
        {
          "name": "Ramp",
          "position": [0, 1.05, 30],
          "rotation": [-15, 0, 0],
          "scale": [8, 0.5, 10],
          "components": [
            { "type": "MeshFilter", "mesh": "meshes/cube.obj" },
            { "type": "MeshRenderer", "materials": ["materials/ramp.material.json"] },
            { "type": "BoxCollider", "size": [1, 1, 1] }
          ]
        }
      ]
    }
  ]
}
)";

using Rgba = std::array<unsigned char, 4>;

/// PNG bytes of an image whose pixel (x, y) (y = 0 the top row) is `colour(x, y)`.
template <class F>
std::string Png(int width, int height, F colour) {
  std::vector<unsigned char> pixels;
  pixels.reserve(static_cast<std::size_t>(width * height * 4));
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Rgba c = colour(x, y);
      pixels.insert(pixels.end(), c.begin(), c.end());
    }
  }
  return engine::EncodePngRgba(width, height, pixels);
}

unsigned char Mix(int a, int b, float t) {
  return static_cast<unsigned char>(
      std::clamp(static_cast<float>(a) + (static_cast<float>(b - a)) * t, 0.0f, 255.0f));
}

/// The menu picture: sky above green ground, the ramp's wedge in grey.
std::string PreviewPng() {
  constexpr int kWidth = 128;
  constexpr int kHeight = 64;
  return Png(kWidth, kHeight, [](int x, int y) -> Rgba {
    constexpr int kHorizon = 36;
    const int wedgeTop = kHorizon - (x - 40) / 3;  // rises from x = 40 to x = 88
    if (y >= wedgeTop && y < kHorizon && x >= 40 && x < 88) return {150, 150, 146, 255};
    if (y < kHorizon) {
      const float t = static_cast<float>(y) / kHorizon;
      return {Mix(90, 190, t), Mix(150, 215, t), Mix(230, 240, t), 255};
    }
    return {92, 107, 84, 255};
  });
}

/// The reflection image: six 16 x 16 faces in a row (+x, -x, +y, -y, +z, -z): sky on the sides
/// and above, ground below.
std::string ProbePng() {
  constexpr int kFace = 16;
  return Png(6 * kFace, kFace, [](int x, int y) -> Rgba {
    const int face = x / kFace;
    if (face == 2) return {110, 165, 235, 255};
    if (face == 3) return {92, 107, 84, 255};
    const float t = static_cast<float>(y) / kFace;
    return {Mix(110, 200, t), Mix(165, 220, t), Mix(235, 240, t), 255};
  });
}

/// The descriptor, with the name escaped by the XML writer.
std::string Descriptor(const std::string& name) {
  pugi::xml_document document;
  pugi::xml_node declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  document.append_child("mod").append_child("info").append_child("modName").text().set(name.c_str());
  std::ostringstream out;
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

}  // namespace

void AddSampleModCommand(CLI::App& app, SampleModOptions& options) {
  CLI::App* cmd = app.add_subcommand(
      "make-sample-mod", "Write a sample map mod folder (mod.xml and AssetBundles/<platform>/mod.velmo3d)");
  cmd->add_option("--out", options.out, "Mod folder to write (e.g. <data folder>/Mods/SampleRamp)")
      ->required();
  cmd->add_option("--name", options.name, "Map name in mod.xml")->capture_default_str();
}

int RunSampleMod(const SampleModOptions& options) {
  engine::ContentBundleWriter bundle;
  const bool packed = bundle.AddObject("MapPrefab", "MapPrefab.template.json", kMapTemplate) &&
                      bundle.AddObject("MapPreview", "preview.png", PreviewPng()) &&
                      bundle.AddObject("ReflectionProbe", "probe.png", ProbePng()) &&
                      bundle.AddFile("meshes/cube.obj", kCubeObj) &&
                      bundle.AddFile("materials/ground.material.json",
                                     R"({ "shader": "standard", "color": [0.36, 0.42, 0.33, 1] })") &&
                      bundle.AddFile("materials/ramp.material.json",
                                     R"({ "shader": "standard", "color": [0.62, 0.62, 0.6, 1] })");
  if (!packed) return 1;

  const fs::path folder = options.out;
  if (!engine::Files::CreateDirectory(folder)) return 1;
  if (!engine::Files::WriteAllText(engine::Files::PathCombine(folder, "mod.xml"), Descriptor(options.name))) {
    return 1;
  }
  // The format is the same on every platform; each platform folder gets its own copy.
  for (const char* platform : {"StandaloneWindows", "Android"}) {
    const fs::path platformFolder =
        engine::Files::PathCombine(engine::Files::PathCombine(folder, "AssetBundles"), platform);
    if (!engine::Files::CreateDirectory(platformFolder)) return 1;
    if (!bundle.WriteToFile(engine::Files::PathCombine(platformFolder, "mod.velmo3d"))) return 1;
  }
  engine::Log::Info("Wrote the map mod \"{}\" to {}", options.name, folder.string());
  return 0;
}
