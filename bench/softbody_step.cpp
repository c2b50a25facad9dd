// The full soft-body physics step as the scene drivers run it: the soft-body manager's step
// (collision pass, three link solver passes, deformation pass, node transforms) and the
// constraints manager's Verlet integration. Measured for generated car lattices (the lattice
// generator plus its outer faces) of about 60, 500 and 4,500 nodes resting on a ground among 50
// boxes, one body and eight bodies (with the bodies' passes on the manager's worker team and, for
// comparison, sequentially). BM_LinkPass times one solver pass in list order and as the manager
// runs it (schedule:1, the links in waves, four side by side).
//
// Baseline, in the same program over the same ground and boxes: Bullet's own soft body (btSoftBody
// in a btSoftRigidDynamicsWorld) built from the same nodes, links, faces and masses as a user would
// set it up: position iterations 3, linear stiffness 1, soft-rigid collisions on (SDF_RS, the
// default), the same 0.02 s step.
//
// BM_SoftBodyStepParts splits one step into its passes (each timed from the same resting state)
// and reports the nanoseconds per link solve and per face probe; its cases with triggers:0 are a
// what-if without the nodes' trigger spheres in the physics world (the probe's broadphase query
// then sees only the ground and the boxes).

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletDynamics/ConstraintSolver/btSequentialImpulseConstraintSolver.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <BulletSoftBody/btSoftBody.h>
#include <BulletSoftBody/btSoftBodyRigidBodyCollisionConfiguration.h>
#include <BulletSoftBody/btSoftRigidDynamicsWorld.h>
#include <LinearMath/btDefaultMotionState.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/authoring/CarTemplateGenerator.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/QB_ConstraintsManager.h"
#include "game/softbody/QB_SoftBody.h"
#include "game/softbody/QB_SoftBodyManager.h"
#include "game/softbody/WaveSchedule.h"

namespace {

using Norvane::QB_ConstraintsManager;
using Norvane::QB_SoftBody;
using Norvane::QB_SoftBodyManager;
using Clock = std::chrono::steady_clock;

constexpr float kStep = 0.02f;
constexpr int kSettleSteps = 100;  // 2 s: every body rests on the ground before timing
constexpr int kNodeLayer = 3;
constexpr float kCarMass = 1260.0f;
constexpr float kGroundHalf = 100.0f;

/// Cells along length, height and width of the car lattice; (l + 1)(h + 1)(w + 1) nodes.
struct LatticeSize {
  int length;
  int height;
  int width;
  int nodes() const { return (length + 1) * (height + 1) * (width + 1); }
};
constexpr LatticeSize kSizes[] = {{4, 2, 3}, {9, 4, 9}, {29, 9, 14}};  // 60, 500, 4,500 nodes

/// The demo car's lattice (a Sedan, 4.5 x 1.4 x 1.8 m) at the given density, with the demo car's
/// link values and 1,260 kg spread over its nodes.
std::shared_ptr<OvTruss> MakeLattice(const LatticeSize& size) {
  CarTemplateGenerator generator;
  generator.lengthSegments = size.length;
  generator.heightSegments = size.height;
  generator.widthSegments = size.width;
  generator.defaultNodeMass = kCarMass / static_cast<float>(size.nodes());
  generator.defaultLinkStiffness = 25.0f;
  generator.defaultLinkDamping = 20.0f;
  generator.defaultLinkElastic = 0.08f;
  auto truss = OvTruss::CreateAsset();
  generator.GenerateCarTemplate(truss.get(), CarTemplateGenerator::CarType::Sedan);
  generator.AddOuterFaces(*truss);
  return truss;
}

/// Where body b of `count` stands: a row of four, 7 m apart, then a second row 5 m behind.
glm::vec3 SpawnPosition(int b, int count) {
  if (count == 1) return glm::vec3(-2.25f, 0.05f, -0.9f);
  return glm::vec3(-14.0f + 7.0f * static_cast<float>(b % 4), 0.05f,
                   -5.0f + 5.0f * static_cast<float>(b / 4));
}

/// The 50 boxes: 0.5 to 2 m, scattered over the ground outside the bodies' area.
struct BoxPlacement {
  glm::vec3 centre;
  glm::vec3 size;
};
std::vector<BoxPlacement> Boxes() {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> place(-45.0f, 45.0f), size(0.5f, 2.0f);
  std::vector<BoxPlacement> boxes;
  while (boxes.size() < 50) {
    const glm::vec3 s(size(random), size(random), size(random));
    const float x = place(random), z = place(random);
    if (std::abs(x) < 20.0f && std::abs(z) < 9.0f) continue;
    boxes.push_back({glm::vec3(x, s.y * 0.5f, z), s});
  }
  return boxes;
}

// ---- our soft bodies -------------------------------------------------------------------------

/// A runtime with the ground, the boxes, the two managers and `count` bodies of one lattice,
/// settled on the ground.
struct SoftBodyWorld {
  engine::Runtime runtime;
  QB_SoftBodyManager* manager = nullptr;
  QB_ConstraintsManager* constraints = nullptr;
  std::vector<Norvane::SoftBodyNode> resting;  // the node state after settling

  /// `nodeTriggers` false removes the trigger spheres of the nodes after the build (a what-if: the
  /// probe's queries then traverse a broadphase without them).
  SoftBodyWorld(const LatticeSize& size, int count, bool nodeTriggers) {
    engine::GameObject& ground = engine::GameObject::Create("Ground");
    ground.transform().SetPosition(glm::vec3(0, -0.5f, 0));
    ground.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(2 * kGroundHalf, 1, 2 * kGroundHalf));
    for (const BoxPlacement& box : Boxes()) {
      engine::GameObject& go = engine::GameObject::Create("Box");
      go.transform().SetPosition(box.centre);
      go.AddComponent<engine::BoxCollider>().SetSize(box.size);
    }
    engine::GameObject& managers = engine::GameObject::Create("SoftBodyManagers");
    manager = &managers.AddComponent<QB_SoftBodyManager>();
    manager->collisionLayers = engine::LayerMask::Everything().Without(kNodeLayer);
    constraints = &managers.AddComponent<QB_ConstraintsManager>();
    const std::shared_ptr<OvTruss> truss = MakeLattice(size);
    for (int b = 0; b < count; ++b) {
      engine::GameObject& car = engine::GameObject::Create("Car");
      car.SetActive(false);
      car.transform().SetPosition(SpawnPosition(b, count));
      auto& body = car.AddComponent<QB_SoftBody>();
      body.truss = truss;
      car.SetActive(true);
      if (nodeTriggers) continue;
      for (const engine::Ref<engine::Transform>& node : body.nodeBinds) {
        if (auto* sphere = node->gameObject().GetComponent<engine::SphereCollider>())
          engine::DestroyImmediate(*sphere);
      }
    }
    for (int i = 0; i < kSettleSteps; ++i) Step();
    resting = manager->nodes;
  }

  void Step() {
    if (manager->softBodiesCount() > 0) manager->UpdateStep();
    if (manager->softBodiesCount() > 0) constraints->UpdateStep();
  }

  void Restore() { std::copy(resting.begin(), resting.end(), manager->nodes.begin()); }
};

/// One world at a time (one runtime is current at a time); rebuilt when the case changes.
SoftBodyWorld& WorldFor(int sizeIndex, int count, bool nodeTriggers = true) {
  static std::unique_ptr<SoftBodyWorld> world;
  static int builtSize = -1, builtCount = -1;
  static bool builtTriggers = true;
  if (!world || builtSize != sizeIndex || builtCount != count || builtTriggers != nodeTriggers) {
    world.reset();
    world = std::make_unique<SoftBodyWorld>(kSizes[sizeIndex], count, nodeTriggers);
    builtSize = sizeIndex;
    builtCount = count;
    builtTriggers = nodeTriggers;
  }
  return *world;
}

void SetCounters(benchmark::State& state, const SoftBodyWorld& world) {
  double lowest = 1e9, sum = 0;
  for (const Norvane::SoftBodyNode& node : world.manager->nodes) {
    lowest = std::min(lowest, static_cast<double>(node.position.y));
    sum += node.position.y;
  }
  state.counters["lowest_y"] = lowest;
  state.counters["centroid_y"] = sum / static_cast<double>(world.manager->nodes.size());
  state.counters["nodes"] = static_cast<double>(world.manager->nodes.size());
  state.counters["links"] = static_cast<double>(world.manager->links().size());
  state.counters["faces"] = static_cast<double>(world.manager->triangles().size());
}

/// The job switch of a case: parallel:1 runs the bodies' passes on the worker team, parallel:0
/// runs everything on the calling thread.
void SetParallel(QB_SoftBodyManager& manager, bool parallel) {
  manager.parallelBodies = parallel;
}

/// Args: lattice size index, bodies, passes on the workers (0/1).
void BM_SoftBodyStep(benchmark::State& state) {
  SoftBodyWorld& world = WorldFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  SetParallel(*world.manager, state.range(2) != 0);
  world.Restore();
  for (auto _ : state) world.Step();
  SetParallel(*world.manager, true);
  SetCounters(state, world);
}

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

/// The step's passes, each timed from the same resting state: the collision pass (a step with and
/// without it), the three link solver passes (a step with and without them), the rest of the
/// manager's step (deformation pass, node transforms) and the integration. The reported time is the
/// sum (one full step); the counters give each part in microseconds and the cost per link solve and
/// per face probe in nanoseconds.
/// Args: lattice size index, bodies, parallel body passes (0/1), node trigger spheres (0/1).
void BM_SoftBodyStepParts(benchmark::State& state) {
  const bool triggers = state.range(3) != 0;
  SoftBodyWorld& world =
      WorldFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), triggers);
  QB_SoftBodyManager& manager = *world.manager;
  SetParallel(manager, state.range(2) != 0);
  const int solver = manager.solverIterations;
  auto timedStep = [&](int collisions, int passes) {
    world.Restore();
    manager.collisionIterations = collisions;
    manager.solverIterations = passes;
    const auto begin = Clock::now();
    manager.UpdateStep();
    return Seconds(begin, Clock::now());
  };
  double collision = 0, links = 0, rest = 0, integration = 0;
  for (auto _ : state) {
    const double full = timedStep(1, solver);
    const double noCollision = timedStep(0, solver);
    const double bare = timedStep(0, 0);
    world.Restore();
    const auto begin = Clock::now();
    world.constraints->UpdateStep();
    const double integrate = Seconds(begin, Clock::now());
    collision += full - noCollision;
    links += noCollision - bare;
    rest += bare;
    integration += integrate;
    state.SetIterationTime(full + integrate);
  }
  manager.collisionIterations = 1;
  manager.solverIterations = solver;
  SetParallel(manager, true);
  world.Restore();
  const double n = static_cast<double>(state.iterations());
  SetCounters(state, world);
  state.counters["collision_us"] = collision / n * 1e6;
  state.counters["links_us"] = links / n * 1e6;
  state.counters["transforms_us"] = rest / n * 1e6;
  state.counters["integration_us"] = integration / n * 1e6;
  state.counters["ns_per_link_solve"] =
      links / n * 1e9 / (static_cast<double>(solver) * static_cast<double>(manager.links().size()));
  state.counters["ns_per_face_probe"] = collision / n * 1e9 / static_cast<double>(manager.triangles().size());
}

/// One link solver pass (the manager's LinksJob) over a copy of one resting body's global arrays,
/// with and without the deformation records that the manager keeps only from the last pass.
/// Args: lattice size index, records (0/1).
void BM_LinkPass(benchmark::State& state) {
  SoftBodyWorld& world = WorldFor(static_cast<int>(state.range(0)), 1);
  std::vector<Norvane::SoftBodyNode> nodes = world.resting;
  std::vector<Norvane::SoftBodyLink> links = world.manager->links();
  std::vector<QB_SoftBodyManager::DeformationEvent> events;
  events.reserve(links.size());
  QB_SoftBodyManager::LinksJob job{nodes, links, kStep, state.range(1) != 0 ? &events : nullptr};
  // schedule:1 is the solver as the manager runs it: the links in waves, four at a time.
  Norvane::WaveSchedule schedule;
  std::vector<float> deviations(links.size(), 0.0f);
  if (state.range(2) != 0) {
    schedule.Build(links, 0, static_cast<int>(nodes.size()));
    job.schedule = &schedule;
    job.deviations = deviations;
  }
  for (auto _ : state) {
    events.clear();
    job.Execute();
    benchmark::DoNotOptimize(nodes.data());
  }
  state.counters["links"] = static_cast<double>(links.size());
  state.counters["waves"] = schedule.waveCount();  // the longest chain of links, one after another
  state.counters["ns_per_link_solve"] =
      benchmark::Counter(static_cast<double>(links.size()),
                         benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// ---- Bullet's soft body ----------------------------------------------------------------------

/// A soft-rigid world with the same ground and boxes (static rigid bodies) and `count` soft bodies
/// built from the same lattice, settled on the ground.
struct BulletWorld {
  btSoftBodyRigidBodyCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher{&configuration};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btSoftRigidDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
  std::vector<std::unique_ptr<btCollisionShape>> shapes;
  std::vector<std::unique_ptr<btDefaultMotionState>> motionStates;
  std::vector<std::unique_ptr<btRigidBody>> statics;
  std::vector<std::unique_ptr<btSoftBody>> bodies;
  int links = 0;
  int faces = 0;
  int nodes = 0;

  BulletWorld(const LatticeSize& size, int count) {
    world.setGravity(btVector3(0, QB_ConstraintsManager::kGravity.y, 0));
    btSoftBodyWorldInfo& info = world.getWorldInfo();
    info.m_gravity = world.getGravity();
    info.m_broadphase = &broadphase;
    info.m_dispatcher = &dispatcher;
    info.m_sparsesdf.Initialize();

    AddStatic(btVector3(kGroundHalf, 0.5f, kGroundHalf), btVector3(0, -0.5f, 0));
    for (const BoxPlacement& box : Boxes()) {
      AddStatic(btVector3(box.size.x, box.size.y, box.size.z) * 0.5f,
                btVector3(box.centre.x, box.centre.y, box.centre.z));
    }

    const std::shared_ptr<OvTruss> truss = MakeLattice(size);
    for (int b = 0; b < count; ++b) {
      const glm::vec3 offset = SpawnPosition(b, count);
      std::vector<btVector3> positions;
      std::vector<btScalar> masses;
      for (int i = 0; i < truss->nodeCount(); ++i) {
        const glm::vec3 p = truss->nodePosition[static_cast<std::size_t>(i)] + offset;
        positions.emplace_back(p.x, p.y, p.z);
        masses.push_back(truss->nodeMass[static_cast<std::size_t>(i)]);
      }
      auto body = std::make_unique<btSoftBody>(&info, truss->nodeCount(), positions.data(), masses.data());
      for (int i = 0; i < truss->linkCount(); ++i) {
        body->appendLink(truss->linkNodes[static_cast<std::size_t>(2 * i)],
                         truss->linkNodes[static_cast<std::size_t>(2 * i + 1)]);
      }
      for (int j = 0; j < truss->faceCount(); ++j) {
        body->appendFace(truss->faceNodes[static_cast<std::size_t>(3 * j)],
                         truss->faceNodes[static_cast<std::size_t>(3 * j + 1)],
                         truss->faceNodes[static_cast<std::size_t>(3 * j + 2)]);
      }
      body->m_cfg.piterations = 3;
      body->m_materials[0]->m_kLST = 1;
      body->m_cfg.collisions = btSoftBody::fCollision::SDF_RS;
      world.addSoftBody(body.get());
      links += body->m_links.size();
      faces += body->m_faces.size();
      nodes += body->m_nodes.size();
      bodies.push_back(std::move(body));
    }
    for (int i = 0; i < kSettleSteps; ++i) Step();
  }

  ~BulletWorld() {
    for (auto& body : bodies) world.removeSoftBody(body.get());
    for (auto& body : statics) world.removeRigidBody(body.get());
  }

  void AddStatic(const btVector3& halfExtents, const btVector3& centre) {
    shapes.push_back(std::make_unique<btBoxShape>(halfExtents));
    motionStates.push_back(
        std::make_unique<btDefaultMotionState>(btTransform(btQuaternion::getIdentity(), centre)));
    const btRigidBody::btRigidBodyConstructionInfo construction(0, motionStates.back().get(),
                                                                shapes.back().get());
    statics.push_back(std::make_unique<btRigidBody>(construction));
    world.addRigidBody(statics.back().get());
  }

  void Step() { world.stepSimulation(kStep, 1, kStep); }

  /// Where the bodies stand (to see that they rest on the ground like ours).
  double LowestNode() const {
    double lowest = 1e9;
    for (const auto& body : bodies) {
      for (int i = 0; i < body->m_nodes.size(); ++i)
        lowest = std::min(lowest, double(body->m_nodes[i].m_x.y()));
    }
    return lowest;
  }
  double CentroidHeight() const {
    double sum = 0;
    int count = 0;
    for (const auto& body : bodies) {
      for (int i = 0; i < body->m_nodes.size(); ++i, ++count) sum += body->m_nodes[i].m_x.y();
    }
    return count > 0 ? sum / count : 0.0;
  }
};

BulletWorld& BulletWorldFor(int sizeIndex, int count) {
  static std::unique_ptr<BulletWorld> world;
  static int builtSize = -1, builtCount = -1;
  if (!world || builtSize != sizeIndex || builtCount != count) {
    world.reset();
    world = std::make_unique<BulletWorld>(kSizes[sizeIndex], count);
    builtSize = sizeIndex;
    builtCount = count;
  }
  return *world;
}

/// Args: lattice size index, bodies.
void BM_BulletSoftBodyStep(benchmark::State& state) {
  BulletWorld& world = BulletWorldFor(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) world.Step();
  state.counters["nodes"] = world.nodes;
  state.counters["links"] = world.links;
  state.counters["faces"] = world.faces;
  state.counters["lowest_y"] = world.LowestNode();
  state.counters["centroid_y"] = world.CentroidHeight();
}

void OurCases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"size", "bodies", "parallel"});
  for (int size = 0; size < 3; ++size) {
    b->Args({size, 1, 0});
    b->Args({size, 8, 1});
    b->Args({size, 8, 0});
  }
}

/// The parts of the same cases, then (what-if) one and eight bodies without node trigger spheres.
void PartCases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"size", "bodies", "parallel", "triggers"});
  for (int size = 0; size < 3; ++size) {
    b->Args({size, 1, 0, 1});
    b->Args({size, 8, 1, 1});
    b->Args({size, 8, 0, 1});
  }
  for (int size = 0; size < 3; ++size) {
    b->Args({size, 1, 0, 0});
    b->Args({size, 8, 1, 0});
  }
}

void BulletCases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"size", "bodies"});
  for (int size = 0; size < 3; ++size) {
    b->Args({size, 1});
    b->Args({size, 8});
  }
}

BENCHMARK(BM_SoftBodyStep)->Apply(OurCases)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SoftBodyStepParts)->Apply(PartCases)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinkPass)->ArgNames({"size", "records", "schedule"})->ArgsProduct({{0, 1, 2}, {1, 0}, {1, 0}});
BENCHMARK(BM_BulletSoftBodyStep)->Apply(BulletCases)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
