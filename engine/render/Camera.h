#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Color.h"
#include "engine/math/Types.h"
#include "engine/render/Ray.h"
#include "engine/render/Rect.h"

namespace engine {

class RenderWorld;

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

/// A perspective camera at its transform, looking along the transform's forward axis (+Z).
///
/// Spaces: view space is the camera's own left-handed frame (+X right, +Y up, +Z forward, the
/// transform's scale ignored). Viewport coordinates run 0..1 from the bottom-left corner of the
/// camera's viewport; screen coordinates are pixels from the bottom-left corner of the screen
/// (`Screen`), y up. In the points returned and taken, z is the depth along the viewing axis
/// in world units (negative behind the camera).
class Camera : public Component {
 public:
  static constexpr const char* kMainCameraTag = "MainCamera";

  Camera();

  /// The first enabled camera on an active object tagged "MainCamera", else the first enabled
  /// camera, else null (current runtime).
  static Camera* main();
  /// Every enabled camera on an active object, in enabling order.
  static const std::vector<Camera*>& allCameras();

  /// Vertical field of view in degrees, kept within 1e-5..179.
  float fieldOfView() const { return fieldOfView_; }
  void SetFieldOfView(float degrees);
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float distance);
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float distance);
  /// Draw order among cameras: lower first.
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  CameraClearFlags clearFlags() const { return clearFlags_; }
  void SetClearFlags(CameraClearFlags flags) { clearFlags_ = flags; }
  Color backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
  LayerMask cullingMask() const { return cullingMask_; }
  void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }

  /// The viewport in fractions of the screen (0, 0, 1, 1 by default).
  const Rect& rect() const { return rect_; }
  void SetRect(const Rect& r) { rect_ = r; }
  /// The viewport in screen pixels.
  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  /// Width / height of the viewport unless set explicitly.
  float aspect() const;
  void SetAspect(float aspect) { aspectOverride_ = aspect; }
  void ResetAspect() { aspectOverride_ = 0.0f; }

  /// World to view space (the inverse of the camera's unscaled pose).
  Matrix4x4 worldToCameraMatrix() const;
  Matrix4x4 cameraToWorldMatrix() const;
  /// View to OpenGL clip space (Mat4::Perspective with this camera's settings).
  Matrix4x4 projectionMatrix() const;

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  /// The world point at depth z (the point's z) through the viewport / screen point x, y.
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  /// A ray from the near plane through the point (its z is ignored), direction normalised.
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  float fieldOfView_ = 60.0f;
  float near_ = 0.3f;
  float far_ = 1000.0f;
  float depth_ = 0.0f;
  CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
  Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
  LayerMask cullingMask_ = LayerMask::Everything();
  Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
  float aspectOverride_ = 0.0f;
  RenderWorld* world_ = nullptr;
};

}  // namespace engine
