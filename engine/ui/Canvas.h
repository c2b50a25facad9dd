#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/Rect.h"

namespace engine {

class Camera;
class Graphic;
class RenderWorld;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

/// The root of a tree of UI elements. A screen-space canvas covers the screen (its canvas space is
/// the screen in pixels divided by its scale factor; camera mode is laid out like overlay); a
/// world-space canvas is a rectangle of its RectTransform's size in the plane of its transform.
/// Root canvases draw in `sortingOrder` (higher on top), their elements in hierarchy order
/// (later siblings on top). Registered with the RenderWorld while enabled.
class Canvas : public Component {
 public:
  Canvas();

  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  /// The camera of camera and world modes (null: the main camera).
  Camera* worldCamera() const { return worldCamera_.get(); }
  void SetWorldCamera(Camera* camera);
  /// The camera that views this canvas: null for overlay, else worldCamera or the main camera.
  Camera* eventCamera() const;

  /// Canvas units to screen pixels: a CanvasScaler on the same object decides when present,
  /// else the value set here (1 by default). Always positive.
  float scaleFactor() const;
  void SetScaleFactor(float factor);

  /// No canvas on any parent object.
  bool isRootCanvas() const;
  /// The top-most canvas at or above this one.
  Canvas* rootCanvas();

  /// A root canvas's rectangle in its canvas space: (0, 0) to the screen size over the scale
  /// factor (screen modes) or to the RectTransform's size (world mode).
  Rect rootRect() const;
  /// A canvas-space point of this root canvas in world space (world mode: on the canvas plane;
  /// screen modes: the screen pixel with z 0).
  Vector3 CanvasToWorld(const Vector2& canvasPoint) const;

  /// Every enabled graphic on an active object under this canvas, in draw order (depth-first,
  /// siblings in order; nested canvases are drawn as part of this one).
  void CollectGraphics(std::vector<Graphic*>& out) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  int sortingOrder_ = 0;
  Ref<Camera> worldCamera_;
  float scaleFactor_ = 1.0f;
  RenderWorld* world_ = nullptr;
};

}  // namespace engine
