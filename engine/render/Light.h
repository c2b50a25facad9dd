#pragma once

#include "engine/core/Component.h"
#include "engine/core/LayerMask.h"
#include "engine/math/Color.h"

namespace engine {

class RenderWorld;

enum class LightType { Directional, Point, Spot };
/// Shadow mode of a light: none 0, hard 1, soft 2 (the order settings store).
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
/// Realtime lights are drawn every frame; baked ones only contribute baked lighting.
enum class LightmapBakeType { Realtime, Baked, Mixed };

/// A light source at its transform; directional and spot lights shine along the forward axis.
class Light : public Component {
 public:
  Light();

  LightType type() const { return type_; }
  void SetType(LightType type) { type_ = type; }
  Color color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float intensity() const { return intensity_; }
  /// Negative values become 0.
  void SetIntensity(float intensity);
  /// Reach of point and spot lights, metres.
  float range() const { return range_; }
  void SetRange(float range);
  /// Full cone angle of spot lights, degrees (1..179).
  float spotAngle() const { return spotAngle_; }
  void SetSpotAngle(float degrees);
  LightShadows shadows() const { return shadows_; }
  void SetShadows(LightShadows shadows) { shadows_ = shadows; }
  /// 0..1.
  float shadowStrength() const { return shadowStrength_; }
  void SetShadowStrength(float strength);
  LightmapBakeType bakeType() const { return bakeType_; }
  void SetBakeType(LightmapBakeType type) { bakeType_ = type; }
  LayerMask cullingMask() const { return cullingMask_; }
  void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  LightType type_ = LightType::Directional;
  Color color_ = Color::white;
  float intensity_ = 1.0f;
  float range_ = 10.0f;
  float spotAngle_ = 30.0f;
  LightShadows shadows_ = LightShadows::None;
  float shadowStrength_ = 1.0f;
  LightmapBakeType bakeType_ = LightmapBakeType::Realtime;
  LayerMask cullingMask_ = LayerMask::Everything();
  RenderWorld* world_ = nullptr;
};

}  // namespace engine
