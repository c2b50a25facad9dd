// One skinning pass of a car-sized render mesh: 20,000 vertices bound to 1,000 truss nodes. A pass
// captures the node matrices on the calling thread, skins on the job system's workers and is waited
// for; the binding at registration is measured separately. Goal: a pass under 2 ms on the workers.

#include <benchmark/benchmark.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/jobs/JobSystem.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "game/softbody/QB_SoftBodySkinning.h"
#include "game/softbody/QB_SoftBodySkinningManager.h"

namespace {

using Norvane::QB_SoftBodySkinning;
using Norvane::QB_SoftBodySkinningManager;

constexpr int kNodes = 1000;
constexpr int kVertices = 20000;

/// A body object with `kNodes` node children on a 10 x 10 x 10 lattice of a 4 x 1.5 x 2 m box, and a
/// mesh of `kVertices` vertices scattered through the same box, registered with the manager.
struct SkinnedCar {
  engine::Runtime runtime;
  QB_SoftBodySkinningManager* manager = nullptr;
  std::vector<engine::Transform*> nodes;
  QB_SoftBodySkinning* skinning = nullptr;
  engine::MeshFilter* filter = nullptr;
  std::shared_ptr<engine::Mesh> source;

  SkinnedCar() {
    manager = &engine::GameObject::Create("Skinning").AddComponent<QB_SoftBodySkinningManager>();
    engine::GameObject& body = engine::GameObject::Create("Body");
    for (int i = 0; i < kNodes; ++i) {
      engine::GameObject& node = engine::GameObject::Create("Node");
      node.transform().SetParent(&body.transform());
      node.transform().SetPosition(
          glm::vec3(0.4f * float(i % 10), 0.15f * float(i / 10 % 10), 0.2f * float(i / 100)));
      nodes.push_back(&node.transform());
    }
    std::vector<glm::vec3> vertices;
    vertices.reserve(kVertices);
    for (int i = 0; i < kVertices; ++i) {
      // A low-discrepancy scatter, the same every run.
      const float a = std::fmod(0.7548777f * float(i), 1.0f);
      const float b = std::fmod(0.5698403f * float(i), 1.0f);
      const float c = std::fmod(0.4301597f * float(i) + 0.31f, 1.0f);
      vertices.emplace_back(3.6f * a, 1.35f * b, 1.8f * c);
    }
    source = engine::Mesh::Create("CarBody");
    source->SetIndexFormat(engine::IndexFormat::UInt32);
    source->SetVertices(vertices);
    engine::GameObject& meshObject = engine::GameObject::Create("Mesh");
    meshObject.transform().SetParent(&body.transform());
    filter = &meshObject.AddComponent<engine::MeshFilter>();
    filter->SetSharedMesh(source);
    skinning = &meshObject.AddComponent<QB_SoftBodySkinning>();
  }
};

/// Argument: the job system's thread limit (0: every hardware thread).
void BM_SkinningPass(benchmark::State& state) {
  const engine::jobs::JobSystem threads(static_cast<int>(state.range(0)));
  SkinnedCar car;
  car.skinning->Init(car.nodes);
  car.manager->CompleteAllJobs();
  float t = 0.0f;
  for (auto _ : state) {
    // The body drifts and turns a little between passes, as a driving car does.
    t += 0.01f;
    car.nodes[0]->parent()->SetPositionAndRotation(glm::vec3(t, 0.0f, 0.0f),
                                                   glm::angleAxis(t, glm::vec3(0.0f, 1.0f, 0.0f)));
    car.manager->UpdateStep();
    car.manager->CompleteAllJobs();
  }
  state.counters["threads"] = engine::jobs::JobSystem::ThreadCount();
}
BENCHMARK(BM_SkinningPass)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SkinningBinding(benchmark::State& state) {
  SkinnedCar car;
  for (auto _ : state) {
    car.skinning->Init(car.nodes);
    state.PauseTiming();
    car.manager->UnregisterSoftBody(car.skinning);
    car.filter->SetSharedMesh(car.source);  // the filter showed the copy, destroyed now
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SkinningBinding)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
