/*
 * Draws the depth of shadow casters, as the directional light sees them, into one square texture,
 * and keeps the matrix and bias that receivers need to read it. Draw and DrawBaked choose a sphere
 * of the world and pass it to DrawRegion, which fits the light's box and draws. DrawBaked first
 * compares the scene with what it last drew and may keep the map. Both write the same texture,
 * matrix and bias, and Draw does not reset the baked record.
 */
#include "frontend/ShadowPass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Log.h"
#include "frontend/FrustumCuller.h"
#include "frontend/MeshCache.h"
#include "frontend/Shaders.h"

namespace frontend {

ShadowPass::ShadowPass(int size)
    : size_(size), program_("shadow", shaders::kShadowVertex, shaders::kShadowFragment) {
  locMatrix_ = program_.Location("uLightViewProjectionModel");
  glGenTextures(1, &depth_);
  glBindTexture(GL_TEXTURE_2D, depth_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_FLOAT,
               nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // In compare mode a shadow sampler returns the result of "reference <= stored depth" instead of
  // the depth itself.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glBindTexture(GL_TEXTURE_2D, 0);
  glGenFramebuffers(1, &framebuffer_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_, 0);
  // There is no colour attachment, so colour output and reads are switched off for this
  // framebuffer.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    engine::Log::Error("The shadow map framebuffer is incomplete; shadows are off");
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowPass::~ShadowPass() {
  glDeleteFramebuffers(1, &framebuffer_);
  glDeleteTextures(1, &depth_);
}

void ShadowPass::Draw(const DrawList& list, const LightItem& light, const CameraItem& camera, float distance,
                      MeshCache& meshes) {
  // A sphere around the part of the view that gets shadows; the light's box encloses it.
  const float reach = std::clamp(distance, 1.0f, std::max(camera.farClip, 1.0f));
  // With distance 40 and a far clip of 100, reach is 40: the centre lies 20 ahead and the radius
  // is 20 * 1.15 + 1 = 24.
  const glm::vec3 centre = camera.position + camera.forward * (reach * 0.5f);
  const float radius = reach * 0.5f * 1.15f + 1.0f;
  DrawRegion(list, light, camera.cullingMask, centre, radius, false, meshes);
}

bool ShadowPass::DrawBaked(const DrawList& list, const LightItem& light, const CameraItem& camera, float radius,
                           MeshCache& meshes) {
  // A signature of the static casters: which meshes, their contents and where they stand.
  std::uint64_t casters = 1469598103934665603ull;
  // Xor then multiply depends on order, so the same casters listed in another order also cause a
  // redraw.
  const auto mix = [&casters](std::uint64_t v) { casters = (casters ^ v) * 1099511628211ull; };
  for (const DrawItem& item : list.items) {
    if (!item.isStatic || !item.castShadows) continue;
    mix(reinterpret_cast<std::uintptr_t>(item.mesh));
    mix(item.mesh->version());
    // Positions count in thousandths: 1.2341 and 1.2344 both give 1234 and keep the map.
    for (int k = 0; k < 3; ++k) mix(static_cast<std::uint64_t>(std::llround(item.model[3][k] * 1000.0f)));
  }
  const glm::vec3 dir = glm::length(light.direction) > 0.0f ? glm::normalize(light.direction) : glm::vec3(0, -1, 0);
  const bool moved = glm::length(camera.position - bakedCentre_) > bakedRadius_ * 0.5f;
  // The dot product allows the light to turn by about a quarter of a degree; the radius must match
  // exactly.
  if (bakedValid_ && casters == bakedCasters_ && glm::dot(dir, bakedDirection_) > 0.99999f && !moved &&
      radius == bakedRadius_) {
    return false;
  }
  // The map outlives the frame and may serve another camera, so this camera's mask must not choose
  // the casters.
  DrawRegion(list, light, engine::LayerMask::Everything(), camera.position, radius, true, meshes);
  bakedValid_ = true;
  bakedCasters_ = casters;
  bakedDirection_ = dir;
  bakedCentre_ = camera.position;
  bakedRadius_ = radius;
  ++bakedDraws_;
  return true;
}

void ShadowPass::DrawRegion(const DrawList& list, const LightItem& light, engine::LayerMask cameraMask,
                            const glm::vec3& centre, float radius, bool staticOnly, MeshCache& meshes) {
  glm::vec3 dir = glm::length(light.direction) > 0.0f ? glm::normalize(light.direction) : glm::vec3(0, -1, 0);
  // The up vector must not be parallel to the view direction, or lookAt has no sideways axis; a
  // near-vertical light takes z.
  const glm::vec3 up = std::fabs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  // The eye stays at the origin, so the view only rotates and the texel grid does not slide with
  // the camera.
  glm::mat4 view = glm::lookAtLH(glm::vec3(0.0f), dir, up);
  // Snap the centre to whole shadow-map texels in light space.
  const float texel = 2.0f * radius / static_cast<float>(size_);
  glm::vec3 c = glm::vec3(view * glm::vec4(centre, 1.0f));
  // With radius 32 and size 2048 a texel is 0.03125, so 1.01 snaps down to 1.0.
  c.x = std::floor(c.x / texel) * texel;
  c.y = std::floor(c.y / texel) * texel;
  // The box reaches four radii towards the light, so casters outside the sphere still throw
  // shadows into it.
  const float depthReach = radius * 4.0f;
  const glm::mat4 projection =
      glm::orthoLH_NO(c.x - radius, c.x + radius, c.y - radius, c.y + radius, c.z - depthReach, c.z + radius);
  lightViewProjection_ = projection * view;
  // One and a half texels as a share of the box's depth: at radius 32, 1.5 / 160 * 0.03125 is
  // about 0.0003.
  bias_ = 1.5f / (depthReach + radius) * texel;

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
  glViewport(0, 0, size_, size_);
  // glClear obeys the depth mask, so writing must be on before the clear.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(1.5f, 2.0f);
  program_.Use();
  const FrustumCuller culler(lightViewProjection_);
  for (const DrawItem& item : list.items) {
    if (!item.castShadows || !light.cullingMask.Contains(item.layer) || !culler.Visible(item)) continue;
    if (!cameraMask.Contains(item.layer) || (staticOnly && !item.isStatic)) continue;
    GpuMesh& gpu = meshes.Get(*item.mesh);
    program_.Set(locMatrix_, lightViewProjection_ * item.model);
    gpu.Bind();
    gpu.Draw(item.firstIndex, item.indexCount);
  }
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  // The viewport is still the map's size here, so the next pass must set its own.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace frontend
