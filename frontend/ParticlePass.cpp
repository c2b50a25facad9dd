/*
 * Draws the particle systems of a DrawList as instanced quads that face the camera. Draw keeps the
 * systems on layers the camera sees, sorts them far to near, and for each one has Fill convert the
 * particles into Instance records, uploads these and issues one draw call. The vertex array set up
 * by the constructor ties the Instance layout to the single stream buffer, so struct, attributes
 * and shader inputs must change together. Construction, drawing and destruction all need a current
 * GL context.
 */
#include "frontend/ParticlePass.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "frontend/Shaders.h"
#include "frontend/TextureCache.h"

namespace frontend {

ParticlePass::ParticlePass() : program_("particles", shaders::kParticleVertex, shaders::kParticleFragment) {
  locViewProjection_ = program_.Location("uViewProjection");
  locRight_ = program_.Location("uRight");
  locUp_ = program_.Location("uUp");
  locTint_ = program_.Location("uTint");
  locHasTexture_ = program_.Location("uHasTexture");
  locTexture_ = program_.Location("uTexture");
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &buffer_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  glEnableVertexAttribArray(0);
  // The pointer calls record buffer_ and the Instance offsets in the vertex array. Later
  // glBufferData calls replace the storage but keep the buffer name, so these pointers stay good
  // for every upload.
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<const void*>(offsetof(Instance, positionSize)));
  // A divisor of 1 advances the attribute once per instance, so the four corners of a quad all
  // read the same particle.
  glVertexAttribDivisor(0, 1);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                        reinterpret_cast<const void*>(offsetof(Instance, color)));
  glVertexAttribDivisor(1, 1);
  glBindVertexArray(0);
}

ParticlePass::~ParticlePass() {
  glDeleteBuffers(1, &buffer_);
  glDeleteVertexArrays(1, &vao_);
}

// Only the position goes through the matrix, and only for systems simulated in local space; others
// already hold world positions. The size is stored just as CurrentSize returns it.
void ParticlePass::Fill(const engine::ParticleSystem& system, std::vector<Instance>& out) {
  const auto& particles = system.particles();
  out.resize(particles.size());
  const bool local = system.simulationSpace() == engine::ParticleSystemSimulationSpace::Local;
  const glm::mat4 toWorld = local ? system.transform().localToWorldMatrix() : glm::mat4(1.0f);
  for (std::size_t i = 0; i < particles.size(); ++i) {
    const engine::Particle& p = particles[i];
    const glm::vec3 at = local ? glm::vec3(toWorld * glm::vec4(p.position, 1.0f)) : p.position;
    const engine::Color c = system.CurrentColor(p);
    out[i] = {glm::vec4(at, system.CurrentSize(p)), glm::vec4(c.r, c.g, c.b, c.a)};
  }
}

void ParticlePass::Draw(const DrawList& list, const CameraItem& camera, TextureCache& textures) {
  // Reset ahead of the early returns, so a call that draws nothing reports zero.
  drawnParticles_ = 0;
  drawCalls_ = 0;
  if (list.particles.empty() || !program_.valid()) return;
  order_.clear();
  for (const engine::ParticleSystem* s : list.particles) {
    if (!camera.cullingMask.Contains(s->gameObject().layer())) continue;
    // Distance along the view direction, not straight-line distance. For a camera at the origin
    // looking along +Z, systems at z = 4 and z = 10 get depths 4 and 10, and the one at 10 is
    // drawn first.
    const float depth = glm::dot(s->transform().position() - camera.position, camera.forward);
    order_.emplace_back(depth, s);
  }
  if (order_.empty()) return;
  std::stable_sort(order_.begin(), order_.end(), [](const auto& a, const auto& b) { return a.first > b.first; });

  program_.Use();
  program_.Set(locViewProjection_, camera.projection * camera.view);
  // The camera's right and up axes in world space: the first two rows of the view matrix.
  program_.Set(locRight_, glm::vec3(camera.view[0][0], camera.view[1][0], camera.view[2][0]));
  // glm indexes as [column][row], so a fixed second index walks along one row.
  program_.Set(locUp_, glm::vec3(camera.view[0][1], camera.view[1][1], camera.view[2][1]));
  program_.Set(locTexture_, 0);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBindVertexArray(vao_);
  // The vertex array does not restore the GL_ARRAY_BUFFER binding, which glBufferData below writes
  // through.
  glBindBuffer(GL_ARRAY_BUFFER, buffer_);
  for (const auto& [depth, system] : order_) {
    Fill(*system, instances_);
    if (instances_.empty()) continue;
    const engine::Material* m = system->material().get();
    // A destroyed material counts as none: white tint, no texture, ordinary alpha blending.
    if (m && m->IsDestroyed()) m = nullptr;
    const engine::Color tint = m ? m->color() : engine::Color::white;
    unsigned texture = 0;
    if (m) {
      if (const auto tex = m->mainTexture()) texture = textures.Get(*tex);
    }
    const bool additive = m && std::string_view(m->shader()).find("Additive") != std::string_view::npos;
    if (additive) {
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else {
      // Alpha uses GL_ONE as its source factor so an opaque target stays opaque: 0.5 over 1 gives
      // 0.5 + 1 x 0.5 = 1, where GL_SRC_ALPHA would give 0.75.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
    program_.Set(locTint_, glm::vec4(tint.r, tint.g, tint.b, tint.a));
    program_.Set(locHasTexture_, texture != 0 ? 1 : 0);
    if (texture != 0) glBindTexture(GL_TEXTURE_2D, texture);
    // A fresh store each time lets the driver hand out new memory instead of waiting on the last draw.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances_.size() * sizeof(Instance)), instances_.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(instances_.size()));
    drawnParticles_ += static_cast<int>(instances_.size());
    ++drawCalls_;
  }
  glBindVertexArray(0);
  // With depth writes left off, a later depth clear would have no effect.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace frontend
