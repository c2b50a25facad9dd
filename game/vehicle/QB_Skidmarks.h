#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"

namespace engine {
class Mesh;
class Material;
}  // namespace engine

namespace Norvane {

/// The driving scene's single skid-mark renderer. Wheels lay mark sections through `AddSkidMark`
/// during the fixed steps; each section is chained to the previous section of the same wheel. The
/// sections live in a fixed ring of `maxMarks` slots (mark number n in slot n mod `maxMarks`), so
/// the oldest marks are overwritten once the ring is full. After all frame updates of a frame in
/// which a section was added, every chain is rebuilt into one mesh of quads (one quad between a
/// section and its predecessor) on this object's mesh filter. Positions are stored relative to the
/// object's parent (the map origin), so the marks move with the map. Main thread only.
class QB_Skidmarks : public engine::Component {
 public:
  /// One ring slot: a cross-section of a mark.
  class MarkSection {
   public:
    glm::vec3 pos{0.0f};      ///< centre: lifted world position minus the parent's world position
    glm::vec3 normal{0.0f};   ///< surface normal passed by the wheel
    glm::vec4 tangent{0.0f};  ///< across-track direction and w = 1
    glm::vec3 posl{0.0f};     ///< left edge: pos + across x markWidth / 2
    glm::vec3 posr{0.0f};     ///< right edge: pos - across x markWidth / 2
    float intensity = 0.0f;   ///< opacity, 0..1
    int lastIndex = 0;        ///< mark number of the predecessor in the same chain, -1 at a chain start
  };

  /// Intensities at or below this lay nothing.
  static constexpr float kMinIntensity = 0.01f;

  QB_Skidmarks();

  // Editor-set.
  int maxMarks = 1024;         ///< sections in the ring (floored at 1 when the ring is created)
  float markWidth = 0.275f;    ///< width of a mark, metres
  float groundOffset = 0.02f;  ///< lift of every section along its normal, metres

  /// Lays one section at the world position `pos` on the ground with the ground `normal` there.
  /// `lastIndex` is what this same wheel got back from its previous call, or -1 to start a chain.
  /// Returns the new section's mark number (to pass back next time), or -1 when `intensity` is
  /// 0.01 or less and nothing was stored. A predecessor whose slot has since been overwritten by a
  /// newer mark is treated as none: the section starts a new chain.
  int AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, float intensity, int lastIndex);

  /// Running count of sections ever added: the next section's mark number.
  int numMarks() const { return _numMarks; }
  /// The ring, `maxMarks` slots (empty before the component is awake).
  std::span<const MarkSection> skidmarks() const { return _skidmarks; }
  /// A section was added since the last mesh rebuild.
  bool updated() const { return _updated; }

  /// The mesh the marks are drawn into (null before the component is awake).
  const std::shared_ptr<engine::Mesh>& mesh() const { return _mesh; }

  /// Rebuilds the mesh from the ring when a section was added since the last rebuild; runs by
  /// itself after all frame updates.
  void RebuildMeshIfUpdated();

  /// The material given to a mesh renderer on this object that has none: black marks whose vertex
  /// alpha is their opacity, drawn unlit in the transparent pass.
  static std::shared_ptr<engine::Material> CreateDefaultMaterial();

  const char* TypeName() const override { return "Norvane::QB_Skidmarks"; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void EnsureRing();
  void EnsureMesh();
  bool Draws(const MarkSection& section) const;
  void RebuildMesh();

  int _numMarks = 0;
  std::vector<MarkSection> _skidmarks;
  bool _updated = false;
  std::shared_ptr<engine::Mesh> _mesh;

  // Rebuild scratch, reused from frame to frame.
  std::vector<engine::Vector3> _vertices;
  std::vector<engine::Vector3> _normals;
  std::vector<engine::Vector4> _tangents;
  std::vector<engine::Color> _colors;
  std::vector<engine::Vector2> _uvs;
  std::vector<int> _triangles;
};

}  // namespace Norvane
