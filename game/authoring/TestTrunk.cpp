/*
 * Sum reads nodeA and nodeB and shifts nodeA2 and nodeB2 in opposite directions, so repeated runs
 * log the same delta while the second pair keeps moving.
 */
#include "game/authoring/TestTrunk.h"

#include <fmt/format.h>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/Culture.h"

namespace {

constexpr float kStep = 0.0001f;

std::string Float3Text(const glm::vec3& v) {
  const engine::Culture culture = engine::Culture::Current();
  return fmt::format("float3({}f, {}f, {}f)", culture.FormatFloat(v.x), culture.FormatFloat(v.y),
                     culture.FormatFloat(v.z));
}

}  // namespace

void TestTrunk::Sum() {
  const glm::vec3 whole = glm::trunc(nodeB.position) - glm::trunc(nodeA.position);
  const glm::vec3 delta = whole + (nodeB.tenPosition - nodeA.tenPosition);
  engine::Log::Info("Delta treun{} {}", Float3Text(whole), Float3Text(delta));
  const float length = glm::length(delta);
  // Equal nodes give length 0; leaving here avoids a division that would put NaN into nodeA2 and
  // nodeB2.
  if (length == 0.0f) return;
  const glm::vec3 step = (delta / length) * kStep;
  nodeA2.position += step;
  nodeA2.tenPosition += step;
  nodeB2.position -= step;
  nodeB2.tenPosition -= step;
  // trunc rounds towards zero, so the sign survives: 1.25 becomes 0.25 and -1.25 becomes -0.25.
  nodeA2.tenPosition -= glm::trunc(nodeA2.tenPosition);
  nodeB2.tenPosition -= glm::trunc(nodeB2.tenPosition);
}

void TestTrunk::Sum2() {
  // trunc(1.1) is 1, so the value is about -2.1.
  const float value = -1.1f - glm::trunc(1.1f);
  engine::Log::Info("SUm2{}", engine::Culture::Current().FormatFloat(value));
}
