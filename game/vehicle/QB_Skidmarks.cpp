/*
 * Stores tyre-mark sections in a ring and turns them into a quad mesh. AddSkidMark returns a
 * running mark number that the caller hands back next time, which links sections into chains; it
 * writes the ring and raises _updated. LateUpdate consumes that flag, so several sections added in
 * one frame cost a single rebuild. A mark's slot is its number modulo the ring size, so both the
 * writer and the mesh builder must check that a predecessor's slot has not been reused.
 */
#include "game/vehicle/QB_Skidmarks.h"

#include <algorithm>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace Norvane {

namespace {
constexpr float kMinAcrossLength = 1e-5f;
}  // namespace

QB_Skidmarks::QB_Skidmarks() = default;

void QB_Skidmarks::Awake() {
  EnsureRing();
  EnsureMesh();
  // A renderer that already has a material keeps both it and its shadow setting.
  if (auto* renderer = GetComponent<engine::MeshRenderer>(); renderer && !renderer->sharedMaterial()) {
    renderer->SetSharedMaterial(CreateDefaultMaterial());
    renderer->SetCastShadows(false);
  }
}

void QB_Skidmarks::LateUpdate() {
  RebuildMeshIfUpdated();
}

std::shared_ptr<engine::Material> QB_Skidmarks::CreateDefaultMaterial() {
  auto material = engine::Material::Create("Skidmarks", "Unlit/Transparent");
  material->SetColor(engine::Color::white);
  material->SetRenderQueue(3000);
  return material;
}

void QB_Skidmarks::EnsureRing() {
  // The ring is sized once. Later changes to maxMarks have no effect on it, which keeps the
  // mapping from mark number to slot stable; the floor of 1 avoids a modulo by zero.
  if (!_skidmarks.empty()) return;
  maxMarks = std::max(maxMarks, 1);
  _skidmarks.assign(static_cast<std::size_t>(maxMarks), MarkSection{});
}

void QB_Skidmarks::EnsureMesh() {
  // Runs again before each rebuild, so a mesh destroyed in the meantime is replaced.
  if (_mesh && !_mesh->IsDestroyed()) return;
  auto* filter = GetComponent<engine::MeshFilter>();
  if (!filter) return;
  if (!filter->sharedMesh() || filter->sharedMesh()->IsDestroyed()) {
    filter->SetMesh(engine::Mesh::Create("Skidmarks"));
  }
  _mesh = filter->mesh();
  _mesh->MarkDynamic();
}

int QB_Skidmarks::AddSkidMark(const glm::vec3& pos, const glm::vec3& normal, float intensity, int lastIndex) {
  // The negated test refuses NaN as well. A caller that passes the returned -1 back starts a new
  // chain, which leaves a gap in the track.
  if (!(intensity > kMinIntensity)) return -1;
  EnsureRing();
  const int ringSize = static_cast<int>(_skidmarks.size());

  // A predecessor is usable only while its slot still holds it: mark numbers older than the ring
  // (including the one overwritten by this very section) and numbers never handed out start a
  // new chain instead of joining an unrelated section.
  if (lastIndex < 0 || lastIndex >= _numMarks || lastIndex <= _numMarks - ringSize) lastIndex = -1;

  MarkSection& section = _skidmarks[static_cast<std::size_t>(_numMarks % ringSize)];
  const engine::Transform* parent = transform().parent();
  const glm::vec3 origin = parent ? parent->position() : glm::vec3(0.0f);

  section.pos = pos + normal * groundOffset - origin;
  section.normal = normal;
  section.intensity = std::clamp(intensity, 0.0f, 1.0f);
  section.lastIndex = lastIndex;

  if (lastIndex != -1) {
    MarkSection& previous = _skidmarks[static_cast<std::size_t>(lastIndex % ringSize)];
    // Travel direction crossed with the normal points across the track. Two sections at the same
    // spot give a length near 0; the zero vector then avoids dividing by it, and both edges fall
    // on the centre.
    glm::vec3 across = glm::cross(section.pos - previous.pos, normal);
    const float length = glm::length(across);
    across = length > kMinAcrossLength ? across / length : glm::vec3(0.0f);
    const glm::vec3 halfWidth = across * markWidth * 0.5f;
    section.posl = section.pos + halfWidth;
    section.posr = section.pos - halfWidth;
    section.tangent = glm::vec4(across, 1.0f);
    // A chain start was stored without a direction, so its slot still has the edges and tangent of
    // its earlier use until the second section supplies them here.
    if (previous.lastIndex == -1) {
      previous.tangent = section.tangent;
      previous.posl = section.posl;
      previous.posr = section.posr;
    }
  }

  const int markNumber = _numMarks;
  ++_numMarks;
  _updated = true;
  return markNumber;
}

void QB_Skidmarks::RebuildMeshIfUpdated() {
  if (!_updated) return;
  _updated = false;
  EnsureMesh();
  if (_mesh) RebuildMesh();
}

bool QB_Skidmarks::Draws(const MarkSection& section) const {
  // _numMarks is already past the newest mark here. With 4 slots and 10 marks, predecessors 7 and
  // up pass; a reused slot would otherwise stretch a quad to an unrelated mark.
  return section.lastIndex != -1 && section.lastIndex > _numMarks - static_cast<int>(_skidmarks.size());
}

void QB_Skidmarks::RebuildMesh() {
  const int ringSize = static_cast<int>(_skidmarks.size());
  // Slots not yet written must be left out: their default lastIndex of 0 could pass Draws as a
  // successor of mark 0.
  const int filled = std::min(_numMarks, ringSize);

  _vertices.clear();
  _normals.clear();
  _tangents.clear();
  _colors.clear();
  _uvs.clear();
  _triangles.clear();

  // Slot order need not follow chain order, because each quad carries its own four vertices.
  for (int i = 0; i < filled; ++i) {
    const MarkSection& current = _skidmarks[static_cast<std::size_t>(i)];
    if (!Draws(current)) continue;
    const MarkSection& previous = _skidmarks[static_cast<std::size_t>(current.lastIndex % ringSize)];
    const int base = static_cast<int>(_vertices.size());

    _vertices.insert(_vertices.end(), {previous.posl, previous.posr, current.posl, current.posr});
    _normals.insert(_normals.end(), {previous.normal, previous.normal, current.normal, current.normal});
    _tangents.insert(_tangents.end(), {previous.tangent, previous.tangent, current.tangent, current.tangent});
    // Alpha comes from each section's own intensity, so opacity blends along the quad.
    const engine::Color previousColor{0.0f, 0.0f, 0.0f, previous.intensity};
    const engine::Color currentColor{0.0f, 0.0f, 0.0f, current.intensity};
    _colors.insert(_colors.end(), {previousColor, previousColor, currentColor, currentColor});
    _uvs.insert(_uvs.end(), {{0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}});
    // Vertices run previous left, previous right, current left, current right. Base 4 gives
    // triangles 4, 6, 5 and 6, 7, 5, both wound the same way.
    _triangles.insert(_triangles.end(), {base, base + 2, base + 1, base + 2, base + 3, base + 1});
  }

  // The new vertex list can be shorter than the one the old indices point into, so the old
  // contents go first.
  _mesh->Clear();
  // Each quad adds 4 vertices: the default 1024 slots stay at or below 4096, but 20000 slots could
  // need nearly 80000, beyond the reach of 16-bit indices.
  _mesh->SetIndexFormat(static_cast<int>(_vertices.size()) > engine::Mesh::kMaxVertices16
                            ? engine::IndexFormat::UInt32
                            : engine::IndexFormat::UInt16);
  _mesh->SetVertices(_vertices);
  _mesh->SetNormals(_normals);
  _mesh->SetTangents(_tangents);
  _mesh->SetTriangles(_triangles);
  _mesh->SetColors(_colors);
  _mesh->SetUVs(_uvs);
}

}  // namespace Norvane
