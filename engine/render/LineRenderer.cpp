/*
 * Stores a polyline's points, converts them to world space on request and registers the renderer
 * while it is enabled. Edits to the point list move positionsVersion_; width, colour and space
 * changes do not.
 */
#include "engine/render/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderWorld.h"

namespace engine {

LineRenderer::LineRenderer() : positions_(2, Vector3(0.0f)) {}

void LineRenderer::SetPositionCount(int count) {
  positions_.resize(static_cast<std::size_t>(count < 0 ? 0 : count), Vector3(0.0f));
  ++positionsVersion_;
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("LineRenderer.SetPosition: index {} is out of range (position count {})", index,
               positionCount());
    return;
  }
  positions_[static_cast<std::size_t>(index)] = position;
  ++positionsVersion_;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return Vector3(0.0f);
  return positions_[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const Vector3> positions) {
  positions_.assign(positions.begin(), positions.end());
  ++positionsVersion_;
}

// An index out of range reads as the zero point, which is still transformed when the positions are
// local.
Vector3 LineRenderer::WorldPosition(int index) const {
  const Vector3 p = GetPosition(index);
  return useWorldSpace_ ? p : transform().TransformPoint(p);
}

// Without points, the box has zero size at the object's position. A loop needs no extra step: its
// closing segment joins two points already inside.
Bounds LineRenderer::bounds() const {
  if (positions_.empty()) return Bounds(transform().position(), Vector3(0.0f));
  Bounds b(WorldPosition(0), Vector3(0.0f));
  for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
  // The points only trace the centre line; the wider end accounts for the thickness.
  b.Expand(std::max(startWidth_, endWidth_));
  return b;
}

void LineRenderer::OnEnable() {
  world_ = &RenderWorld::Current();
  world_->Add(*this);
}

void LineRenderer::OnDisable() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

}  // namespace engine
