/*
 * Places a connector in the world by taking its truss node through the part's scale, rotation and
 * position, in that order.
 */
#include "game/authoring/CarConnector.h"

#include <utility>

#include "game/authoring/CarPart.h"
#include "game/softbody/OvTruss.h"

CarConnector::CarConnector(std::string name, const std::shared_ptr<CarPart>& parentPart, int nodeIndex,
                           ConnectorType type)
    : name(std::move(name)), parentPart(parentPart), nodeIndex(nodeIndex), type(type) {}

glm::vec3 CarConnector::GetWorldPosition() const {
  const std::shared_ptr<CarPart> part = parentPart.lock();
  // The origin stands for "no position", so callers cannot tell it from a node really there.
  if (!part || !part->truss) return glm::vec3(0.0f);
  const OvTruss& truss = *part->truss;
  if (nodeIndex < 0 || nodeIndex >= truss.nodeCount()) return glm::vec3(0.0f);
  const glm::vec3 p = truss.nodePosition[static_cast<std::size_t>(nodeIndex)] * part->scale;
  const float x = part->rotation.x;
  const float y = part->rotation.y;
  const float z = part->rotation.z;
  const float w = part->rotation.w;
  // The quaternion's rotation matrix written out, which assumes unit length. A quarter turn about
  // z, (0, 0, 0.7071, 0.7071), takes (1, 0, 0) to (0, 1, 0).
  const glm::vec3 turned(
      (1.0f - 2.0f * (y * y + z * z)) * p.x + 2.0f * (x * y - w * z) * p.y + 2.0f * (x * z + w * y) * p.z,
      2.0f * (x * y + w * z) * p.x + (1.0f - 2.0f * (x * x + z * z)) * p.y + 2.0f * (y * z - w * x) * p.z,
      2.0f * (x * z - w * y) * p.x + 2.0f * (y * z + w * x) * p.y + (1.0f - 2.0f * (x * x + y * y)) * p.z);
  return part->position + turned;
}
