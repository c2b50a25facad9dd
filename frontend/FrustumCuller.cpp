#include "frontend/FrustumCuller.h"

#include <cmath>

#include "engine/render/Mesh.h"

namespace frontend {

FrustumCuller::FrustumCuller(const glm::mat4& m) {
  // Rows of the matrix (glm is column-major): plane = row3 +- rowi.
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  planes_[0] = r3 + r0;
  planes_[1] = r3 - r0;
  planes_[2] = r3 + r1;
  planes_[3] = r3 - r1;
  planes_[4] = r3 + r2;
  planes_[5] = r3 - r2;
}

bool FrustumCuller::Visible(const DrawItem& item) const {
  if (item.mesh->isDynamic()) return true;
  const engine::Bounds& b = item.mesh->bounds();
  // The world box around the moved local box: the centre moves, the extents spread by |M|.
  const glm::vec3 centre = glm::vec3(item.model * glm::vec4(b.center, 1.0f));
  const glm::mat3 m(item.model);
  const glm::vec3 extents = glm::abs(m[0]) * b.extents.x + glm::abs(m[1]) * b.extents.y + glm::abs(m[2]) * b.extents.z;
  for (const glm::vec4& p : planes_) {
    const glm::vec3 n(p);
    const float reach = glm::dot(glm::abs(n), extents);
    if (glm::dot(n, centre) + p.w < -reach) return false;
  }
  return true;
}

}  // namespace frontend
