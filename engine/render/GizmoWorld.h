#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/RuntimeModule.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {

class Runtime;

/// One shape of the gizmo pass, in the space of `matrix`.
struct GizmoShape {
  enum class Kind { Line, Ray, WireSphere, Sphere, WireCube, Cube } kind = Kind::Line;
  Matrix4x4 matrix{1.0f};
  Vector3 a{0.0f};  // line start, sphere or cube centre
  Vector3 b{0.0f};  // line end, cube size; (radius, 0, 0) for a sphere
  Color color = Color::white;
};

/// Figures the gizmo pass drew, per kind.
struct GizmoCounts {
  std::int64_t lines = 0, rays = 0, wireSpheres = 0, spheres = 0, wireCubes = 0, cubes = 0;
  std::int64_t total() const { return lines + rays + wireSpheres + spheres + wireCubes + cubes; }
  void Add(GizmoShape::Kind kind);
  GizmoCounts& operator+=(const GizmoCounts& o);
};

/// The gizmo pass of one runtime. It runs every frame after LateUpdate while it is on: with
/// `--gizmos` (`SetForced`) or while a scene's `GizmoDrawing` component asks for it. It clears the
/// frame's shapes, calls `OnDrawGizmos` on every active component and keeps what they drew for the
/// frontend. Adds the "gizmos" section to the run report (frames, the last frame's and the run's
/// figures per kind).
class GizmoWorld : public RuntimeModule {
 public:
  explicit GizmoWorld(Runtime& runtime);

  bool enabled() const { return forced_ || requests_ > 0; }
  void SetForced(bool forced) { forced_ = forced; }
  void AddRequest() { ++requests_; }
  void RemoveRequest() { requests_ = requests_ > 0 ? requests_ - 1 : 0; }

  /// The shapes of the last pass (empty while off).
  const std::vector<GizmoShape>& shapes() const { return shapes_; }
  const GizmoCounts& lastFrame() const { return lastFrame_; }
  const GizmoCounts& totals() const { return totals_; }
  std::int64_t frames() const { return frames_; }

  /// Runs the pass now (what the frame does after LateUpdate).
  void RunPass();

  // Used by the `Gizmos` facade.
  bool inPass() const { return inPass_; }
  Color color = Color::white;
  Matrix4x4 matrix{1.0f};
  void Add(GizmoShape::Kind kind, const Vector3& a, const Vector3& b);

  void AfterLateUpdate() override;

 private:
  Runtime& runtime_;
  bool forced_ = false;
  int requests_ = 0;
  bool inPass_ = false;
  std::vector<GizmoShape> shapes_;
  GizmoCounts lastFrame_;
  GizmoCounts totals_;
  std::int64_t frames_ = 0;
};

}  // namespace engine
