#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/PhysicsTypes.h"
#include "game/vehicle/VehicleRegistration.h"

namespace engine {
class Mesh;
class MeshCollider;
class Rigidbody;
}  // namespace engine

namespace Tarquel::Kelm {

/// Finds the ground with the true shape of a tyre: an open cylinder mesh (side surface only,
/// around the local x axis) worn as a convex trigger collider on a kinematic rigid body of its
/// own, swept along a direction for the nearest hit on accepted layers.
class CylinderCaster : public engine::Component {
 public:
  CylinderCaster();
  ~CylinderCaster() override;

  /// Cylinder radius in metres; the setter stores max(value, 0.01).
  float Radius() const { return _radius; }
  void SetRadius(float value);
  /// Cylinder length along the local x axis in metres; the setter stores max(value, 0.01).
  float Width() const { return _width; }
  void SetWidth(float value);
  /// Segments around the axis; the setter stores 8 for any value below 9.
  int Resolution() const { return _resolution; }
  void SetResolution(int value);

  /// The swept body and its collider (null before creation or once destroyed).
  engine::Rigidbody* rigidbody() const { return _rigidbody.get(); }
  engine::MeshCollider* meshCollider() const { return _meshCollider.get(); }

  /// Builds a new mesh from the current values and gives it to the collider; the mesh it replaces
  /// is released (destroyed).
  void UpdateMesh();
  /// The open cylinder: 2n vertices, 6n indices (n = resolution), no normals, colours or uvs.
  std::shared_ptr<engine::Mesh> GenerateMesh() const;

  /// Sweeps the body, its collider in its current pose, along `direction` over `distance`;
  /// `hitInfo` becomes the nearest hit whose collider's object lies on a layer of `layerMask` (the
  /// first of equal distances wins). Without such a hit it returns false and `hitInfo` is an empty
  /// record at distance 3.4028235e38.
  bool Cast(const engine::Vector3& direction, engine::RaycastHit& hitInfo, float distance,
            engine::LayerMask layerMask, engine::QueryTriggerInteraction queryTriggerInteraction) const;

  /// The largest segment count a mesh is built with; a larger stored resolution is capped (with a
  /// warning) so that a broken value cannot exhaust memory.
  static constexpr int kMaxMeshResolution = 4096;

  const char* TypeName() const override { return "Tarquel::Kelm::CylinderCaster"; }

 protected:
  /// Adds the kinematic rigid body and the convex trigger mesh collider (no mesh yet).
  void Awake() override;
  /// Releases the current mesh.
  void OnDestroy() override;

 private:
  friend void ::RegisterVehicleComponents(engine::ComponentRegistry&);

  engine::Ref<engine::Rigidbody> _rigidbody;
  engine::Ref<engine::MeshCollider> _meshCollider;
  float _radius = 0.3f;
  float _width = 0.2f;
  int _resolution = 16;
};

}  // namespace Tarquel::Kelm
