#pragma once

#include <glm/vec3.hpp>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class GameObject;
}  // namespace engine
namespace Norvane {
class QB_SoftBody;
}  // namespace Norvane

/// Mirrors the nodes of soft bodies' trusses as small trigger spheres under a container object, so
/// that nodes can be moved with ordinary object tools, and writes the moved positions back into the
/// trusses. Nodes are placed through each body's transform. (Not the soft-body engine's manager
/// `Norvane::QB_SoftBodyManager`: this is an authoring tool.)
///
/// Each body keeps the truss object built for it, even when two trusses share a name; rest lengths
/// read back are distances in truss space, the space the soft body builds its links in.
class SoftBodyManager : public engine::Component {
 public:
  /// What the gizmo pass draws: lines and solid spheres, each in one colour.
  struct GizmoPicture {
    struct Line {
      glm::vec3 from;
      glm::vec3 to;
    };
    engine::Color linkColor{0.0f, 0.2f, 1.0f, 0.5f};
    engine::Color nodeColor{0.0f, 1.0f, 0.0f, 1.0f};
    float nodeRadius = 0.025f;
    std::vector<Line> lines;
    std::vector<glm::vec3> spheres;
  };

  SoftBodyManager();
  ~SoftBodyManager() override;

  std::vector<engine::Ref<Norvane::QB_SoftBody>> softBodies;
  engine::Ref<engine::GameObject> colliderContainer;
  bool showLinks = true;

  const std::vector<engine::Ref<Norvane::QB_SoftBody>>& SoftBodies() const { return softBodies; }
  engine::GameObject* ColliderContainer() const;

  /// Every active soft body of the loaded scenes, in scene order.
  void UpdateSoftBodyList();
  /// (Re)builds the container's whole sphere hierarchy: one truss object per usable body, one
  /// "Node_i" trigger sphere per node.
  void CreateSphereColliders();
  /// Moves existing node objects to the trusses' node positions.
  void UpdateSphereColliderPositions();
  /// Writes node-object positions into the trusses and re-measures every link's rest length.
  void UpdateNodePositionsFromColliders();
  /// The gizmo pass: logs as the editor would and returns what it draws.
  GizmoPicture CollectGizmos() const;

  const char* TypeName() const override { return "SoftBodyManager"; }

 protected:
  /// Notes the trusses of the bodies set in the scene for the run report.
  void Start() override;
  /// Draws `CollectGizmos()`: the links as lines and the nodes as solid spheres.
  void OnDrawGizmos() override;

 private:
  /// The truss object built for this body, else the first child of the container of that name.
  engine::GameObject* FindTrussObject(const Norvane::QB_SoftBody& body, const std::string& name) const;
  /// The walk both update directions share: every listed body with a truss and its truss object,
  /// with a warning for each that has neither; nothing but a warning without a collider container.
  void ForEachSyncedBody(const std::function<void(Norvane::QB_SoftBody&, const engine::GameObject&)>& work) const;
  std::vector<std::pair<engine::Ref<Norvane::QB_SoftBody>, engine::Ref<engine::GameObject>>> built_;
};
