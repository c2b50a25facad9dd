/*
 * Converts points between world, viewport and screen space for a perspective camera, and registers
 * the camera with the render world while it is enabled. World points pass through the view and
 * projection matrices to the viewport, then through pixelRect to the screen; the way back rebuilds
 * the view-space point from the field of view and aspect. Matrices and pixel sizes are computed on
 * each call, so changes to the transform, screen or settings show at once.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mat4.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vec3.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screen.h"

namespace engine {

Camera::Camera() {
  SetReceivesCallbacks(false);
}

Camera* Camera::main() {
  Runtime* runtime = Runtime::TryCurrent();
  return runtime ? runtime->Module<RenderWorld>().mainCamera() : nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
  // A static empty list gives the returned reference something lasting to point at when there is
  // no runtime.
  static const std::vector<Camera*> none;
  Runtime* runtime = Runtime::TryCurrent();
  return runtime ? runtime->Module<RenderWorld>().cameras() : none;
}

void Camera::OnEnable() {
  // Remembered so that OnDisable leaves the same world the camera joined, without looking up the
  // current one.
  world_ = &RenderWorld::Current();
  world_->Add(*this);
}

void Camera::OnDisable() {
  if (world_) world_->Remove(*this);
  world_ = nullptr;
}

void Camera::SetFieldOfView(float degrees) {
  // Stays below 180 degrees, where the tangent of the half angle would blow up.
  fieldOfView_ = std::clamp(degrees, 1e-5f, 179.0f);
}

void Camera::SetNearClipPlane(float distance) {
  near_ = std::max(distance, 1e-5f);
}

void Camera::SetFarClipPlane(float distance) {
  far_ = std::max(distance, near_ + 1e-5f);
}

Rect Camera::pixelRect() const {
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  // Edges are clamped, not the width: a rect from x 0.5 to 1.5 on a 1280 pixel screen covers
  // 640..1280.
  const float x0 = std::clamp(rect_.xMin(), 0.0f, 1.0f);
  const float y0 = std::clamp(rect_.yMin(), 0.0f, 1.0f);
  const float x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f);
  const float y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
  return Rect::MinMaxRect(x0 * w, y0 * h, x1 * w, y1 * h);
}

int Camera::pixelWidth() const {
  return static_cast<int>(std::lround(pixelRect().width));
}

int Camera::pixelHeight() const {
  return static_cast<int>(std::lround(pixelRect().height));
}

float Camera::aspect() const {
  // Zero or less means no override; a viewport without height falls back to 1 instead of dividing
  // by zero.
  if (aspectOverride_ > 0.0f) return aspectOverride_;
  const Rect r = pixelRect();
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Matrix4x4 Camera::cameraToWorldMatrix() const {
  return Mat4::TRS(transform().position(), transform().rotation(), Vec3::one);
}

Matrix4x4 Camera::worldToCameraMatrix() const {
  return Mat4::Inverse(cameraToWorldMatrix());
}

Matrix4x4 Camera::projectionMatrix() const {
  return Mat4::Perspective(fieldOfView_, aspect(), near_, far_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 view = Mat4::MultiplyPoint3x4(worldToCameraMatrix(), world);
  const Vector4 clip = projectionMatrix() * Vector4(view, 1.0f);
  // A point in the camera's own plane has no projection, so the viewport centre stands in for it.
  if (clip.w == 0.0f) return Vector3(0.5f, 0.5f, view.z);
  const float invW = 1.0f / clip.w;
  // Maps clip range -1..1 to 0..1, so 0 lands on 0.5; z is the view depth, not the clip depth.
  return Vector3(clip.x * invW * 0.5f + 0.5f, clip.y * invW * 0.5f + 0.5f, view.z);
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
  const Rect r = pixelRect();
  return Vector3(r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z);
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
  const Rect r = pixelRect();
  const float vx = r.width > 0.0f ? (screen.x - r.x) / r.width : 0.0f;
  const float vy = r.height > 0.0f ? (screen.y - r.y) / r.height : 0.0f;
  return Vector3(vx, vy, screen.z);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
  // Straight from the frustum's shape rather than through the inverse projection: exact at any depth.
  const float tanHalf = std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad);
  const float depth = viewport.z;
  // With a 60 degree field of view, viewport y 1 at depth 10 lies about 5.77 above the axis, and y
  // 0.5 lies on it.
  const Vector3 view((viewport.x * 2.0f - 1.0f) * depth * tanHalf * aspect(),
                     (viewport.y * 2.0f - 1.0f) * depth * tanHalf, depth);
  return Mat4::MultiplyPoint3x4(cameraToWorldMatrix(), view);
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& viewport) const {
  // The near distance replaces the point's z; being above zero, it keeps the direction from the
  // camera position from vanishing.
  const Vector3 onNear = ViewportToWorldPoint(Vector3(viewport.x, viewport.y, near_));
  return Ray(onNear, onNear - transform().position());
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const {
  return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
