/*
 * Draws the visible items of a draw list for one camera in two calls. DrawOpaque gathers camera,
 * lights and shadow state into frame_, sorts the items into two lists and draws the opaque one;
 * DrawTransparent later draws the other. The lists hold pointers into the DrawList, which must
 * stay alive and unchanged between the calls. Both go through DrawSorted to DrawItem, which picks
 * a program by the item's features, and Use uploads the frame's values when a program is first
 * needed.
 */
#include "frontend/SurfacePass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <numeric>

#include "engine/render/Material.h"
#include "frontend/FrustumCuller.h"
#include "frontend/MeshCache.h"
#include "frontend/Shaders.h"
#include "frontend/ShadowPass.h"
#include "frontend/SkyColors.h"
#include "frontend/TextureCache.h"

namespace frontend {

// A null material counts as matt. The finite test comes before the clamp because std::clamp would
// let a NaN through.
float SurfacePass::SmoothnessOf(const engine::Material* material) {
  if (!material) return 0.0f;
  const char* property = material->HasProperty("_Glossiness") ? "_Glossiness" : "_Smoothness";
  const float s = material->GetFloat(property);
  return std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 0.0f;
}

// The values fill Locations by position, and its fields are all ints, so a swapped pair would
// still compile. Keep this order equal to the declaration's. The "[0]" names give the start of an
// array for the glUniform*v calls.
SurfacePass::Locations SurfacePass::Find(const ShaderProgram& p) {
  return {p.Location("uModel"),          p.Location("uNormalMatrix"),
          p.Location("uViewProjection"), p.Location("uLightViewProjection"),
          p.Location("uColor"),          p.Location("uTexture"),
          p.Location("uAmbientSky"),     p.Location("uAmbientGround"),
          p.Location("uZenith"),         p.Location("uHorizon"),
          p.Location("uGround"),         p.Location("uSmoothness"),
          p.Location("uCameraPosition"), p.Location("uSunDirection"),
          p.Location("uSunColor"),       p.Location("uShadowStrength"),
          p.Location("uShadowBias"),     p.Location("uShadowMap"),
          p.Location("uLightCount"),     p.Location("uLightPosition[0]"),
          p.Location("uLightColor[0]"),  p.Location("uLightDirection[0]")};
}

SurfacePass::SurfacePass() : wireframeProgram_("wireframe", shaders::kSurfaceVertex, shaders::kWireframeFragment) {
  wireframe_.program = &wireframeProgram_;
  wireframe_.loc = Find(wireframeProgram_);
}

SurfacePass::FrameUniforms SurfacePass::Gather(const DrawList& list, const CameraItem& camera,
                                               const ShadowPass* shadow) {
  FrameUniforms f;
  f.viewProjection = camera.projection * camera.view;
  f.cameraPosition = camera.position;
  // The sun (see SunOf); point and spot lights go to the small light list.
  const LightItem* sun = SunOf(list);
  for (const LightItem& l : list.lights) {
    if (l.kind == LightItem::Kind::Directional) continue;  // a second sun is not drawn
    // The first four point or spot lights in list order are kept; distance to the camera plays no
    // part.
    if (f.lightCount == kMaxLights) continue;
    // A 60 degree spot gives cos 30 = 0.866. A point light gets -1, the cosine of 180 degrees, a
    // cone that takes in all directions.
    const float cosHalf =
        l.kind == LightItem::Kind::Spot ? std::cos(glm::radians(l.spotAngle * 0.5f)) : -1.0f;
    // The fourth components carry the range and the cone's cosine, so one index across three
    // arrays describes a light.
    f.lightPositions[f.lightCount] = glm::vec4(l.position, l.range);
    f.lightColors[f.lightCount] = glm::vec4(l.color, cosHalf);
    f.lightDirections[f.lightCount] =
        glm::length(l.direction) > 0.0f ? glm::normalize(l.direction) : glm::vec3(0, 0, 1);
    ++f.lightCount;
  }
  f.sun = sun != nullptr;
  if (sun) {
    f.sunDirection = glm::length(sun->direction) > 0.0f ? glm::normalize(sun->direction) : glm::vec3(0, -1, 0);
    f.sunColor = sun->color;
    f.shadowStrength = sun->shadowStrength;
    f.softShadows = sun->softShadows;
  }
  // A shadow pass alone is not enough: the chosen sun must cast shadows too, or the matrix and
  // bias keep their defaults.
  f.shadows = shadow && sun && sun->shadows;
  if (f.shadows) {
    f.lightViewProjection = shadow->lightViewProjection();
    f.shadowBias = shadow->bias();
  }
  return f;
}

// The glUniform calls write to the program in use, so Use binds it first. Programs keep their
// uniforms, which is why once per frame number is enough.
void SurfacePass::ApplyFrame(const ShaderProgram& p, const Locations& loc) const {
  p.Set(loc.viewProjection, frame_.viewProjection);
  p.Set(loc.cameraPosition, frame_.cameraPosition);
  p.Set(loc.ambientSky, SkyColors::kAmbientSky);
  p.Set(loc.ambientGround, SkyColors::kAmbientGround);
  p.Set(loc.zenith, SkyColors::kZenith);
  p.Set(loc.horizon, SkyColors::kHorizon);
  p.Set(loc.ground, SkyColors::kGround);
  // Texture unit 0 holds the main texture and unit 1 the shadow map, matching the binds in
  // DrawItem and DrawOpaque.
  p.Set(loc.texture, 0);
  p.Set(loc.shadowMap, 1);
  p.Set(loc.sunDirection, frame_.sunDirection);
  p.Set(loc.sunColor, frame_.sunColor);
  p.Set(loc.shadowStrength, frame_.shadowStrength);
  p.Set(loc.lightCount, frame_.lightCount);
  // A program compiled without the light list reports location -1 and skips all three arrays.
  if (frame_.lightCount > 0 && loc.lightPosition >= 0) {
    glUniform4fv(loc.lightPosition, frame_.lightCount, glm::value_ptr(frame_.lightPositions[0]));
    glUniform4fv(loc.lightColor, frame_.lightCount, glm::value_ptr(frame_.lightColors[0]));
    glUniform3fv(loc.lightDirection, frame_.lightCount, glm::value_ptr(frame_.lightDirections[0]));
  }
  if (frame_.shadows) {
    p.Set(loc.lightViewProjection, frame_.lightViewProjection);
    p.Set(loc.shadowBias, frame_.shadowBias);
  }
}

void SurfacePass::Use(Bound& b) {
  if (current_ != b.program) {
    b.program->Use();
    current_ = b.program;
  }
  // A new Bound starts at frame 0, while DrawOpaque raises the number to at least 1 before
  // drawing, so a program's first use uploads the values.
  if (b.frame != frameNumber_) {
    ApplyFrame(*b.program, b.loc);
    b.frame = frameNumber_;
  }
}

void SurfacePass::DrawOpaque(const DrawList& list, const CameraItem& camera, const ShadowPass* shadow,
                             MeshCache& meshes, TextureCache& textures) {
  opaque_.clear();
  transparent_.clear();
  frame_ = Gather(list, camera, shadow);
  // The number goes up once per call, not per displayed frame, so a second camera gets its own
  // uniforms.
  ++frameNumber_;
  // Other passes may have bound their own programs since, so the next Use must bind again.
  current_ = nullptr;
  if (frame_.shadows) {
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadow->depthTexture());
    // DrawItem binds the main texture without choosing a unit, so unit 0 must be active again.
    glActiveTexture(GL_TEXTURE0);
  }
  // Kept for DrawTransparent, which is given no camera but sorts along the same axis.
  cameraPosition_ = camera.position;
  cameraForward_ = camera.forward;

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  glFrontFace(GL_CW);  // the engine's front faces wind clockwise
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  const FrustumCuller culler(camera.projection * camera.view);
  for (const frontend::DrawItem& item : list.items) {
    if (!camera.cullingMask.Contains(item.layer) || !culler.Visible(item)) continue;
    (item.transparent ? transparent_ : opaque_).push_back(&item);
  }
  // Opaque near to far, so hidden fragments fail the depth test before they are shaded.
  DrawSorted(opaque_, meshes, textures);
  glBindVertexArray(0);
}

void SurfacePass::DrawTransparent(MeshCache& meshes, TextureCache& textures) {
  if (transparent_.empty()) return;
  current_ = nullptr;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_BLEND);
  // Alpha has its own factors so that coverage adds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75,
  // where the colour factors would give 0.5.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  // Transparent surfaces are tested against the opaque depth but do not write their own, so one
  // cannot hide another.
  glDepthMask(GL_FALSE);
  DrawSorted(transparent_, meshes, textures);
  // Writing must be back on, or a later depth clear would do nothing.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

void SurfacePass::DrawSorted(std::vector<const frontend::DrawItem*>& items, MeshCache& meshes,
                             TextureCache& textures) {
  // The first item sets the direction for the whole list, so the list must not be empty or mix the
  // two kinds.
  if (items.empty()) return;
  // Transparent items blend far to near by their bounds centres along the view axis. Opaque ones
  // go near to far by the far side of their world box: a large item (the ground, a long wall)
  // comes after the small ones standing on or in front of it, so the depth test spares the
  // pixels they cover instead of shading them twice.
  const bool farFirst = items.front()->transparent;
  depths_.resize(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const glm::mat4& model = items[i]->model;
    const engine::Bounds& bounds = items[i]->mesh->bounds();
    const glm::vec3 centre = glm::vec3(model * glm::vec4(bounds.center, 1.0f));
    float depth = glm::dot(centre - cameraPosition_, cameraForward_);
    if (!farFirst) {
      // The world box's half-size along the view axis.
      for (int axis = 0; axis < 3; ++axis) {
        // A ground centred at depth 10 with half-size 50 counts as 60, and a crate at 12 with
        // half-size 1 as 13, so the crate goes first.
        depth += std::fabs(glm::dot(glm::vec3(model[axis]), cameraForward_)) * std::fabs(bounds.extents[axis]);
      }
    }
    depths_[i] = depth;
  }
  // Indices are sorted rather than items, so depths_ stays in step with the list. Equal depths
  // keep list order.
  order_.resize(items.size());
  std::iota(order_.begin(), order_.end(), std::size_t{0});
  std::stable_sort(order_.begin(), order_.end(), [&](std::size_t a, std::size_t b) {
    return farFirst ? depths_[a] > depths_[b] : depths_[a] < depths_[b];
  });
  for (std::size_t i : order_) DrawItem(*items[i], meshes, textures);
}

void SurfacePass::DrawItem(const frontend::DrawItem& item, MeshCache& meshes, TextureCache& textures) {
  GpuMesh& gpu = meshes.Get(*item.mesh);
  unsigned texture = 0;
  // Without UVs the texture stays 0, which selects a variant that does not use one.
  if (item.material && gpu.hasUvs()) {
    if (const auto tex = item.material->mainTexture()) texture = textures.Get(*tex);
  }
  const float smoothness = SmoothnessOf(item.material);
  Bound* b = nullptr;
  // If the wireframe program did not build, the item falls through and is drawn as a lit surface.
  if (item.mode == SurfaceMode::Wireframe && wireframeProgram_.valid()) {
    b = &wireframe_;
  } else {
    SurfaceFeatures features;
    features.texture = texture != 0;
    // Normals and sun are on by default and must be cleared; glossy, point lights and shadows stay
    // off. Unlit items thus share two variants, with and without texture.
    if (item.mode == SurfaceMode::Unlit) {
      features.lit = false;
      features.normals = false;
      features.sun = false;
    } else {
      features.normals = gpu.hasNormals();
      features.sun = frame_.sun;
      if (frame_.sun && frame_.shadows && item.receiveShadows) {
        features.shadows = frame_.softShadows ? SurfaceFeatures::Shadows::Soft : SurfaceFeatures::Shadows::Hard;
      }
      features.glossy = smoothness > 0.0f;
      features.pointLights = frame_.lightCount > 0;
    }
    b = &lit_[static_cast<std::size_t>(features.Index())];
    // variants_ owns the program on the heap and never replaces it, so this pointer stays good for
    // the life of the pass.
    if (!b->program) {
      b->program = &variants_.Get(features);
      b->loc = Find(*b->program);
    }
  }
  if (!b->program->valid()) return;
  Use(*b);
  const Locations& loc = b->loc;
  const engine::Color c = item.material ? item.material->color() : engine::Color::white;
  const ShaderProgram& p = *b->program;
  p.Set(loc.model, item.model);
  // The inverse transpose keeps normals perpendicular under uneven scale: a model stretched by 2
  // along x scales a normal's x by 0.5.
  p.Set(loc.normalMatrix, glm::mat3(glm::transpose(glm::inverse(item.model))));
  p.Set(loc.color, glm::vec4(c.r, c.g, c.b, c.a));
  p.Set(loc.smoothness, smoothness);
  if (texture != 0) glBindTexture(GL_TEXTURE_2D, texture);
  gpu.Bind();
  gpu.Draw(item.firstIndex, item.indexCount);
}

}  // namespace frontend
