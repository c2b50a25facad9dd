// Drawing a soft-body car through the frontend: one frame = a runtime tick and the frontend's
// frame (the 20,000-vertex body mesh rewritten as skinning rewrites it, the skeleton view of the
// 1,000-node truss rewritten every frame, a ground, the sun with or without shadows, the UI and
// on-screen controls) drawn at 1280 x 720 and shown. In a window when a display is there (run it
// under Xvfb for the software renderer's window path), else offscreen. Vertical sync is off so the
// figure is the frame rate the machine reaches; items per second = frames per second.
// FRONTEND_DRAW_PICTURE=file.png writes the last frame drawn.
//
// Particles: BM_DrawCarWithGlassBurst is the shadowed frame with 10,000 live glass particles in
// view (to compare with BM_DrawCarWithShadows: at most 1.25x), and BM_SimulateAndUpload10kParticles
// times their simulation step, the instance fill and the buffer upload alone (at most 1 ms).

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Quat.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualityState.h"
#include <epoxy/gl.h>

#include "frontend/Frontend.h"
#include "frontend/ParticlePass.h"
#include "frontend/Screenshot.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

engine::MeshRenderer& AddMesh(const char* name, std::shared_ptr<engine::Mesh> mesh,
                              const engine::Color& color, const char* shader) {
  engine::GameObject& go = engine::GameObject::Create(name);
  go.AddComponent<engine::MeshFilter>().SetSharedMesh(std::move(mesh));
  auto& renderer = go.AddComponent<engine::MeshRenderer>();
  auto material = engine::Material::Create(name, shader);
  material->SetColor(color);
  renderer.SetSharedMaterial(material);
  return renderer;
}

/// A car-sized rounded body of about 20,000 vertices (a stretched sphere grid).
struct Body {
  std::shared_ptr<engine::Mesh> mesh = engine::Mesh::Create("Body");
  std::vector<glm::vec3> base, vertices, normals;

  Body() {
    const int rings = 100, segments = 199;
    std::vector<int> triangles;
    for (int r = 0; r <= rings; ++r) {
      const float theta = 3.14159265f * static_cast<float>(r) / rings;
      for (int s = 0; s <= segments; ++s) {
        const float phi = 6.2831853f * static_cast<float>(s) / segments;
        const glm::vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
        base.push_back(n * glm::vec3(0.9f, 0.7f, 2.1f) + glm::vec3(0, 0.9f, 0));
        normals.push_back(n);
      }
    }
    for (int r = 0; r < rings; ++r) {
      for (int s = 0; s < segments; ++s) {
        const int a = r * (segments + 1) + s, b = a + segments + 1;
        triangles.insert(triangles.end(), {a, a + 1, b, a + 1, b + 1, b});
      }
    }
    vertices = base;
    mesh->MarkDynamic();
    mesh->SetIndexFormat(engine::IndexFormat::UInt32);
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetTriangles(triangles);
  }

  /// What a skinning pass hands the mesh: every vertex moved, new normals.
  void Deform(float t) {
    for (std::size_t i = 0; i < base.size(); ++i) {
      vertices[i] = base[i] + glm::vec3(0.0f, 0.02f * std::sin(t * 3.0f + base[i].z * 2.0f), 0.0f);
    }
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
  }
};

/// The skeleton view of a 10 x 10 x 10 node lattice (1,000 nodes): its surface faces un-welded
/// with red, green and blue corners, rewritten every frame from the node positions.
struct Skeleton {
  std::shared_ptr<engine::Mesh> mesh = engine::Mesh::Create("SoftBodyMesh");
  std::vector<glm::vec3> nodes, vertices;
  std::vector<glm::ivec3> faces;

  Skeleton() {
    const int n = 10;
    const auto index = [n](int x, int y, int z) { return (x * n + y) * n + z; };
    for (int x = 0; x < n; ++x) {
      for (int y = 0; y < n; ++y) {
        for (int z = 0; z < n; ++z) nodes.emplace_back(x * 0.2f - 0.9f, y * 0.15f + 0.2f, z * 0.45f - 2.0f);
      }
    }
    const auto quad = [&](int a, int b, int c, int d) {
      faces.emplace_back(a, b, c);
      faces.emplace_back(a, c, d);
    };
    for (int i = 0; i + 1 < n; ++i) {
      for (int j = 0; j + 1 < n; ++j) {
        quad(index(0, i, j), index(0, i + 1, j), index(0, i + 1, j + 1), index(0, i, j + 1));
        quad(index(n - 1, i, j), index(n - 1, i, j + 1), index(n - 1, i + 1, j + 1), index(n - 1, i + 1, j));
        quad(index(i, 0, j), index(i, 0, j + 1), index(i + 1, 0, j + 1), index(i + 1, 0, j));
        quad(index(i, n - 1, j), index(i + 1, n - 1, j), index(i + 1, n - 1, j + 1), index(i, n - 1, j + 1));
        quad(index(i, j, 0), index(i + 1, j, 0), index(i + 1, j + 1, 0), index(i, j + 1, 0));
        quad(index(i, j, n - 1), index(i, j + 1, n - 1), index(i + 1, j + 1, n - 1), index(i + 1, j, n - 1));
      }
    }
    std::vector<int> triangles;
    std::vector<engine::Color> colors;
    for (std::size_t f = 0; f < faces.size(); ++f) {
      for (int k = 0; k < 3; ++k) triangles.push_back(static_cast<int>(f * 3 + k));
      colors.insert(colors.end(), {engine::Color::red, engine::Color::green, engine::Color::blue});
    }
    vertices.resize(faces.size() * 3);
    Update(0.0f);
    mesh->MarkDynamic();
    mesh->SetIndexFormat(engine::IndexFormat::UInt32);
    mesh->SetTriangles(triangles);
    mesh->SetColors(colors);
  }

  void Update(float t) {
    const glm::vec3 wobble(0.0f, 0.01f * std::sin(t * 5.0f), 0.0f);
    for (std::size_t f = 0; f < faces.size(); ++f) {
      vertices[f * 3] = nodes[static_cast<std::size_t>(faces[f].x)] + wobble;
      vertices[f * 3 + 1] = nodes[static_cast<std::size_t>(faces[f].y)] + wobble;
      vertices[f * 3 + 2] = nodes[static_cast<std::size_t>(faces[f].z)] + wobble;
    }
    mesh->SetVertices(vertices);
    mesh->RecalculateBounds();
  }
};

constexpr int kParticles = 10000;

/// A glass burst that keeps 10,000 small shards alive and falling (they never die in the run).
engine::ParticleSystem& AddGlassBurst() {
  engine::GameObject& go = engine::GameObject::Create("GlassBurst");
  go.transform().SetPosition({0.0f, 1.2f, 0.0f});
  auto& ps = go.AddComponent<engine::ParticleSystem>();
  ps.Stop(true, engine::ParticleSystemStopBehavior::StopEmittingAndClear);
  ps.SetMaxParticles(kParticles);
  ps.SetRateOverTime(0.0f);
  ps.SetStartLifetime(1e6f);
  ps.SetShapeType(engine::ParticleSystemShapeType::Sphere);
  ps.SetShapeRadius(0.8f);
  ps.SetStartSpeed(0.0f);
  ps.SetStartSpeedMax(0.2f);
  ps.SetStartSize(0.02f);
  ps.SetStartSizeMax(0.05f);
  ps.SetGravityModifier(0.001f);
  ps.SetSimulationSpace(engine::ParticleSystemSimulationSpace::World);
  ps.SetStartColor({0.8f, 0.9f, 1.0f, 0.7f});
  ps.Emit(kParticles);
  return ps;
}

void DrawCar(benchmark::State& state, bool shadows, bool particles = false) {
  const bool window = std::getenv("DISPLAY") && *std::getenv("DISPLAY");
  if (!window) setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::Runtime runtime;
  auto f = frontend::Frontend::Create(
      {.window = window, .width = kWidth, .height = kHeight, .sound = false, .offscreenPictures = true});
  if (!f) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  runtime.Module<engine::QualityState>().SetVSyncCount(0);

  engine::GameObject& cam = engine::GameObject::Create("Camera");
  cam.SetTag(engine::Camera::kMainCameraTag);
  cam.transform().SetPosition({4.5f, 2.5f, -5.5f});
  cam.transform().SetRotation(
      engine::Quat::LookRotation(glm::vec3(0, 0.7f, 0) - glm::vec3(4.5f, 2.5f, -5.5f)));
  cam.AddComponent<engine::Camera>();
  engine::GameObject& sun = engine::GameObject::Create("Sun");
  sun.transform().SetRotation(engine::Quat::Euler(40.0f, 150.0f, 0.0f));
  auto& light = sun.AddComponent<engine::Light>();
  light.SetShadows(shadows ? engine::LightShadows::Soft : engine::LightShadows::None);

  auto ground = engine::Mesh::Create("Ground");
  const glm::vec3 g[] = {{-50, 0, -50}, {-50, 0, 50}, {50, 0, 50}, {50, 0, -50}};
  const int gt[] = {0, 1, 2, 0, 2, 3};
  ground->SetVertices(g);
  ground->SetTriangles(gt);
  ground->RecalculateNormals();
  AddMesh("Ground", ground, engine::Color{0.45f, 0.5f, 0.42f, 1.0f}, "Standard");
  Body body;
  AddMesh("Body", body.mesh, engine::Color{0.8f, 0.15f, 0.1f, 1.0f}, "Standard");
  Skeleton skeleton;
  AddMesh("Skeleton", skeleton.mesh, engine::Color::white, "Skeleton/Wireframe");
  if (particles) AddGlassBurst();

  runtime.SetFrameHook([&] { f->DrawFrame(runtime); });
  float t = 0.0f;
  for (int warm = 0; warm < 5; ++warm) {
    f->PollEvents(runtime);
    runtime.Tick(1.0f / 60.0f);
    if (!window) f->Render(runtime);
  }
  for (auto _ : state) {
    t += 1.0f / 60.0f;
    body.Deform(t);
    skeleton.Update(t);
    f->PollEvents(runtime);
    runtime.Tick(1.0f / 60.0f);
    if (!window) benchmark::DoNotOptimize(f->Render(runtime));  // offscreen: draw every frame too
  }
  state.SetItemsProcessed(state.iterations());
  // FRONTEND_DRAW_PICTURE=file.png keeps the last frame for a look.
  if (const char* picture = std::getenv("FRONTEND_DRAW_PICTURE"); picture && *picture) {
    frontend::Screenshot::WritePng(picture, f->Render(runtime));
  }
  state.SetLabel(std::string(window ? "window" : "offscreen") + " 1280x720, " +
                 std::to_string(body.mesh->vertexCount()) + " + " +
                 std::to_string(skeleton.mesh->vertexCount()) + " vertices");
}

void BM_DrawCarWithShadows(benchmark::State& state) {
  DrawCar(state, true);
}
void BM_DrawCarWithoutShadows(benchmark::State& state) {
  DrawCar(state, false);
}
void BM_DrawCarWithGlassBurst(benchmark::State& state) {
  DrawCar(state, true, true);
}

void BM_SimulateAndUpload10kParticles(benchmark::State& state) {
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::Runtime runtime;
  auto f = frontend::Frontend::Create({.window = false, .sound = false, .offscreenPictures = true});
  if (!f) {
    state.SkipWithError("no OpenGL context");
    return;
  }
  engine::ParticleSystem& ps = AddGlassBurst();
  std::vector<frontend::ParticlePass::Instance> instances;
  GLuint buffer = 0;
  glGenBuffers(1, &buffer);
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (auto _ : state) {
    ps.Simulate(1.0f / 60.0f);
    frontend::ParticlePass::Fill(ps, instances);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(instances[0])),
                 instances.data(), GL_STREAM_DRAW);
  }
  glFinish();
  glDeleteBuffers(1, &buffer);
  state.SetItemsProcessed(state.iterations() * ps.particleCount());
  state.SetLabel(std::to_string(ps.particleCount()) + " particles");
}

}  // namespace

BENCHMARK(BM_DrawCarWithShadows)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_DrawCarWithoutShadows)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_DrawCarWithGlassBurst)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();
BENCHMARK(BM_SimulateAndUpload10kParticles)->Unit(benchmark::kMicrosecond)->MinTime(1.0)->UseRealTime();
BENCHMARK_MAIN();
