#include "engine/physics/BoxCollider.h"

#include <BulletCollision/CollisionShapes/btBoxShape.h>

#include <algorithm>

#include "engine/physics/BulletMath.h"

namespace engine {

namespace {
// Bullet rounds a box's edges by its margin; thin boxes get a thinner one.
constexpr float kBoxMargin = 0.04f;
}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const Vector3& size) {
  size_ = glm::max(size, Vector3(0.0f));
  ShapeChanged();
}

Collider::ShapeBuild BoxCollider::BuildShape(const Vector3& scale, bool /*onDynamicBody*/) const {
  const Vector3 half = glm::abs(size_ * scale) * 0.5f;
  const float smallest = std::min({half.x, half.y, half.z});
  ShapeBuild build;
  auto box = std::make_unique<btBoxShape>(physics_detail::ToBt(half));
  box->setMargin(std::min(kBoxMargin, smallest * 0.5f));
  build.shape = std::move(box);
  build.offset = center_ * scale;
  return build;
}

}  // namespace engine
