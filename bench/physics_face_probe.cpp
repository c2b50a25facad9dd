// The soft-body collision pass's query, once per body face: a sphere overlap (radius 0.15, two
// result slots, the car's own node trigger spheres on layer 3 masked out) and then the probe's
// penetration against each collider found. Measured through the engine's physics API and, as the
// baseline, as a plain loop over Bullet's contactTest of one probe sphere against the same world.

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Mesh.h"

namespace {

using engine::Vector3;

constexpr float kProbeRadius = 0.15f;
constexpr int kNodeLayer = 3;
const engine::LayerMask kMask = engine::LayerMask::Everything().Without(kNodeLayer);

float GroundHeight(float x, float z) {
  return 0.15f * std::sin(0.3f * x) * std::cos(0.25f * z);
}

/// A 100 x 100 m bumpy ground of 2 m cells, 50 boxes, and a car-sized lattice of nodes (each with
/// a trigger sphere on layer 3) resting on the ground; the lattice's boundary triangles are the
/// faces.
struct Scene {
  engine::Runtime runtime;
  engine::SphereCollider* probe = nullptr;
  std::vector<Vector3> faceCentres;
  std::vector<engine::Transform*> nodes;
  std::vector<Vector3> nodePositions;
  int nodeCount = 0;

  Scene() {
    BuildGround();
    BuildBoxes();
    BuildCar();
    engine::GameObject& tester = engine::GameObject::Create("VertexCollisionTester");
    probe = &tester.AddComponent<engine::SphereCollider>();
    probe->SetIsTrigger(true);
    probe->SetRadius(kProbeRadius);
    probe->SetQueryable(false);
    // A few steps as the game runs them: the soft body sets every node's pose each step.
    for (int step = 0; step < 10; ++step) {
      MoveNodes(0.0f);
      runtime.Tick(runtime.options().fixedDeltaTime);
    }
    engine::Physics::SyncTransforms();
  }

  void MoveNodes(float lift) {
    for (std::size_t i = 0; i < nodes.size(); ++i)
      nodes[i]->SetPosition(nodePositions[i] + Vector3(0, lift, 0));
  }

  void BuildGround() {
    constexpr int kCells = 50;
    constexpr float kCell = 2.0f;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;
    for (int z = 0; z <= kCells; ++z) {
      for (int x = 0; x <= kCells; ++x) {
        const float px = -50.0f + kCell * static_cast<float>(x), pz = -50.0f + kCell * static_cast<float>(z);
        vertices.emplace_back(px, GroundHeight(px, pz), pz);
      }
    }
    for (int z = 0; z < kCells; ++z) {
      for (int x = 0; x < kCells; ++x) {
        const int a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
        triangles.insert(triangles.end(), {a, c, b, b, c, d});
      }
    }
    auto mesh = engine::Mesh::Create("Ground");
    mesh->SetIndexFormat(engine::IndexFormat::UInt32);
    mesh->SetVertices(vertices);
    mesh->SetTriangles(triangles);
    engine::GameObject::Create("Ground").AddComponent<engine::MeshCollider>().SetSharedMesh(mesh);
  }

  void BuildBoxes() {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> place(-45.0f, 45.0f), size(0.5f, 2.0f);
    for (int i = 0; i < 50; ++i) {
      const Vector3 s(size(random), size(random), size(random));
      float x = place(random), z = place(random);
      if (std::abs(x) < 6 && std::abs(z) < 4) x += 12;  // keep the car's spot free
      engine::GameObject& go = engine::GameObject::Create("Box");
      go.transform().SetPosition({x, GroundHeight(x, z) + s.y * 0.5f, z});
      go.AddComponent<engine::BoxCollider>().SetSize(s);
    }
  }

  void BuildCar() {
    constexpr int nx = 17, ny = 6, nz = 7;  // 4 x 1.2 x 1.5 m at about 0.25 m spacing
    const float sx = 4.0f / (nx - 1), sy = 1.2f / (ny - 1), sz = 1.5f / (nz - 1);
    engine::GameObject& car = engine::GameObject::Create("Car");
    std::vector<Vector3>& positions = nodePositions;
    auto index = [&](int x, int y, int z) { return (z * ny + y) * nx + x; };
    for (int z = 0; z < nz; ++z) {
      for (int y = 0; y < ny; ++y) {
        for (int x = 0; x < nx; ++x) {
          const float px = -2.0f + sx * static_cast<float>(x), pz = -0.75f + sz * static_cast<float>(z);
          // Resting: the bottom layer sits 5 cm above the ground, so every bottom face touches it.
          positions.emplace_back(px, GroundHeight(px, pz) + 0.05f + sy * static_cast<float>(y), pz);
        }
      }
    }
    for (const Vector3& p : positions) {
      engine::GameObject& node = engine::GameObject::Create("Node");
      node.SetLayer(kNodeLayer);
      node.transform().SetParent(&car.transform());
      node.transform().SetPosition(p);
      auto& sphere = node.AddComponent<engine::SphereCollider>();
      sphere.SetIsTrigger(true);
      sphere.SetRadius(0.1f);
      nodes.push_back(&node.transform());
    }
    nodeCount = static_cast<int>(positions.size());
    // Boundary triangles: two per cell of each of the six sides.
    auto quad = [&](int a, int b, int c, int d) {
      faceCentres.push_back((positions[a] + positions[b] + positions[c]) * 0.33333334f);
      faceCentres.push_back((positions[a] + positions[c] + positions[d]) * 0.33333334f);
    };
    for (int side = 0; side < 2; ++side) {
      const int y = side ? ny - 1 : 0, x = side ? nx - 1 : 0, z = side ? nz - 1 : 0;
      for (int i = 0; i + 1 < nx; ++i) {
        for (int k = 0; k + 1 < nz; ++k)
          quad(index(i, y, k), index(i + 1, y, k), index(i + 1, y, k + 1), index(i, y, k + 1));
        for (int j = 0; j + 1 < ny; ++j)
          quad(index(i, j, z), index(i + 1, j, z), index(i + 1, j + 1, z), index(i, j + 1, z));
      }
      for (int j = 0; j + 1 < ny; ++j) {
        for (int k = 0; k + 1 < nz; ++k)
          quad(index(x, j, k), index(x, j + 1, k), index(x, j + 1, k + 1), index(x, j, k + 1));
      }
    }
  }
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

/// The engine path of one collision pass; returns the summed push-out (kept alive for the optimiser).
float EnginePass(const Scene& scene, int& contacts) {
  const engine::Quaternion identity(1, 0, 0, 0);
  engine::Collider* buffer[2] = {};
  float sum = 0;
  contacts = 0;
  for (const Vector3& c : scene.faceCentres) {
    const int n = engine::Physics::OverlapSphereNonAlloc(c, kProbeRadius, buffer, kMask);
    for (int k = 0; k < n; ++k) {
      const engine::Collider* collider = buffer[k];
      if (!collider) continue;
      Vector3 direction;
      float distance = 0;
      if (engine::Physics::ComputePenetration(*scene.probe, c, identity, *collider,
                                              collider->transform().position(),
                                              collider->transform().rotation(), direction, distance)) {
        sum += direction.y * distance;
        ++contacts;
      }
    }
  }
  return sum;
}

/// Bullet's own query with the same filter: every object on a layer in the mask, nearest two
/// overlapping objects kept with their deepest point.
struct DeepestPerObject final : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* objects[2] = {};
  btScalar depth[2] = {};
  btVector3 normal[2];
  int count = 0;
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    return (static_cast<std::uint32_t>(object->getUserIndex2()) & kMask.value) != 0;
  }
  const btCollisionObject* probe = nullptr;
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    const btScalar d = cp.getDistance();
    if (d >= 0) return 0;
    // The normal points from the second object towards the first.
    const bool probeFirst = first->getCollisionObject() == probe;
    const btCollisionObject* object = probeFirst ? second->getCollisionObject() : first->getCollisionObject();
    const btVector3 push = probeFirst ? cp.m_normalWorldOnB : -cp.m_normalWorldOnB;
    for (int i = 0; i < count; ++i) {
      if (objects[i] == object) {
        if (d < depth[i]) {
          depth[i] = d;
          normal[i] = push;
        }
        return 0;
      }
    }
    if (count < 2) {
      objects[count] = object;
      depth[count] = d;
      normal[count] = push;
      ++count;
    }
    return 0;
  }
};

struct BulletBaseline {
  btCollisionWorld& world;
  btSphereShape shape{kProbeRadius};
  btCollisionObject probe;

  explicit BulletBaseline(btCollisionWorld& w) : world(w) {
    probe.setCollisionShape(&shape);
    // The filter bits of every object: its collider's layer.
    for (int i = 0; i < world.getNumCollisionObjects(); ++i) {
      btCollisionObject* object = world.getCollisionObjectArray()[i];
      const auto* collider = static_cast<const engine::Collider*>(object->getUserPointer());
      object->setUserIndex2(static_cast<int>(1u << collider->gameObject().layer()));
    }
  }

  float Pass(const Scene& scene, int& contacts) {
    float sum = 0;
    contacts = 0;
    for (const Vector3& c : scene.faceCentres) {
      probe.getWorldTransform().setOrigin(btVector3(c.x, c.y, c.z));
      DeepestPerObject result;
      result.probe = &probe;
      world.contactTest(&probe, result);
      for (int i = 0; i < result.count; ++i) sum += result.normal[i].y() * -result.depth[i];
      contacts += result.count;
    }
    return sum;
  }
};

BulletBaseline& TheBaseline() {
  static BulletBaseline baseline(engine::PhysicsWorld::Current().dynamicsWorld());
  return baseline;
}

void SetFaceCounters(benchmark::State& state, const Scene& scene) {
  const double faces = static_cast<double>(scene.faceCentres.size());
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(scene.faceCentres.size()));
  state.counters["per_face"] =
      benchmark::Counter(faces, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.counters["faces"] = faces;
  state.counters["nodes"] = scene.nodeCount;
}

void BM_EngineFaceProbe(benchmark::State& state) {
  Scene& scene = TheScene();
  int contacts = 0;
  for (auto _ : state) benchmark::DoNotOptimize(EnginePass(scene, contacts));
  SetFaceCounters(state, scene);
  state.counters["contacts"] = contacts;
}
BENCHMARK(BM_EngineFaceProbe);

void BM_BulletContactTestBaseline(benchmark::State& state) {
  Scene& scene = TheScene();
  BulletBaseline& baseline = TheBaseline();
  int contacts = 0;
  for (auto _ : state) benchmark::DoNotOptimize(baseline.Pass(scene, contacts));
  SetFaceCounters(state, scene);
  state.counters["contacts"] = contacts;
}
BENCHMARK(BM_BulletContactTestBaseline);

/// Both passes timed alternately in the same iterations; reports the engine / baseline ratio.
void BM_EngineOverBaseline(benchmark::State& state) {
  Scene& scene = TheScene();
  BulletBaseline& baseline = TheBaseline();
  int engineContacts = 0, bulletContacts = 0;
  std::chrono::duration<double> engineTime{0}, bulletTime{0};
  float engineSum = 0, bulletSum = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    engineSum = EnginePass(scene, engineContacts);
    const auto t1 = std::chrono::steady_clock::now();
    bulletSum = baseline.Pass(scene, bulletContacts);
    const auto t2 = std::chrono::steady_clock::now();
    engineTime += t1 - t0;
    bulletTime += t2 - t1;
  }
  // Both must find the same contacts and push out by the same total.
  if (engineContacts != bulletContacts || std::abs(engineSum - bulletSum) > 1e-3f * std::abs(bulletSum)) {
    state.SkipWithError("the engine and Bullet found different contacts");
    return;
  }
  const double perFace =
      1e9 / (static_cast<double>(state.iterations()) * static_cast<double>(scene.faceCentres.size()));
  state.counters["engine_ns_per_face"] = engineTime.count() * perFace;
  state.counters["bullet_ns_per_face"] = bulletTime.count() * perFace;
  state.counters["ratio"] = engineTime.count() / bulletTime.count();
  state.counters["contacts"] = engineContacts;
}
BENCHMARK(BM_EngineOverBaseline);

/// The per-step cost the node spheres add: every node's transform set (as the soft body does each
/// step), then the sync that brings their colliders along.
void BM_SyncMovedNodes(benchmark::State& state) {
  Scene& scene = TheScene();
  float lift = 0;
  for (auto _ : state) {
    lift = lift == 0 ? 0.001f : 0.0f;
    scene.MoveNodes(lift);
    engine::Physics::SyncTransforms();
  }
  scene.MoveNodes(0);
  engine::Physics::SyncTransforms();
  state.counters["per_node"] =
      benchmark::Counter(static_cast<double>(scene.nodeCount),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SyncMovedNodes);

/// The same moves, then only the sync the face probe's queries need (their mask leaves the node
/// layer out, so the node triggers stay where they were).
void BM_SyncMovedNodesForProbe(benchmark::State& state) {
  Scene& scene = TheScene();
  float lift = 0;
  for (auto _ : state) {
    lift = lift == 0 ? 0.001f : 0.0f;
    scene.MoveNodes(lift);
    engine::Physics::SyncTransforms(kMask);
  }
  scene.MoveNodes(0);
  engine::Physics::SyncTransforms();
  state.counters["per_node"] =
      benchmark::Counter(static_cast<double>(scene.nodeCount),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_SyncMovedNodesForProbe);

/// One collision pass as the soft body runs it each step: the nodes move, then every face probes.
void BM_EngineFaceProbeAfterNodeMoves(benchmark::State& state) {
  Scene& scene = TheScene();
  float lift = 0;
  int contacts = 0;
  for (auto _ : state) {
    lift = lift == 0 ? 0.001f : 0.0f;
    scene.MoveNodes(lift);
    benchmark::DoNotOptimize(EnginePass(scene, contacts));
  }
  scene.MoveNodes(0);
  engine::Physics::SyncTransforms();
  SetFaceCounters(state, scene);
  state.counters["contacts"] = contacts;
}
BENCHMARK(BM_EngineFaceProbeAfterNodeMoves);

}  // namespace

BENCHMARK_MAIN();
