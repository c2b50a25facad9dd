/*
 * Turns the engine's render world into the flat lists and settings the drawing passes work from.
 * Collect refills a DrawList with cameras in drawing order, lights with their shadow choice, one
 * item per mesh and material slot, and the lines and particle systems to draw. ModeOf and
 * IsTransparent sort materials by shader name and queue, and PostProcessOf separately picks the
 * bloom settings. The lists hold plain pointers to meshes, materials, lines and particle systems,
 * so those objects must outlive the use of the list.
 */
#include "frontend/SceneCollector.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Bloom.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"

namespace frontend {
namespace {

// Ignores case for ASCII letters only and independently of the locale, so "sprite" is found in
// "Sprites/Default".
bool Contains(std::string_view haystack, std::string_view needle) {
  const auto lower = [](char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); };
  return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end(),
                     [&](char a, char b) { return lower(a) == lower(b); }) != haystack.end();
}

glm::vec4 ToVec4(const engine::Color& c) {
  return {c.r, c.g, c.b, c.a};
}

CameraItem::Clear ClearOf(engine::CameraClearFlags flags) {
  switch (flags) {
    case engine::CameraClearFlags::Skybox:
      return CameraItem::Clear::Sky;
    case engine::CameraClearFlags::SolidColor:
      return CameraItem::Clear::Color;
    case engine::CameraClearFlags::Depth:
      return CameraItem::Clear::Depth;
    case engine::CameraClearFlags::Nothing:
      return CameraItem::Clear::Nothing;
  }
  // Reached only by a value outside the four enumerators.
  return CameraItem::Clear::Sky;
}

}  // namespace

// One volume decides everything; settings are not mixed between volumes. `hdr` is passed on
// whether or not a volume is found.
PostProcessSettings SceneCollector::PostProcessOf(const engine::RenderWorld& world, bool hdr) {
  PostProcessSettings s;
  s.hdr = hdr;
  const engine::Volume* winner = nullptr;
  for (const engine::Volume* v : world.volumes()) {
    if (!v->isGlobal() || !v->sharedProfile() || v->weight() <= 0.0f) continue;
    // The strict comparison leaves the earlier volume in place when priorities are equal.
    if (!winner || v->priority() > winner->priority()) winner = v;
  }
  if (!winner) return s;
  const engine::Bloom* bloom = winner->sharedProfile()->Get<engine::Bloom>();
  // If the winner has no active bloom, bloom stays off, even when a volume of lower priority has
  // one.
  if (!bloom || !bloom->active()) return s;
  s.bloom = true;
  s.bloomThreshold = bloom->threshold();
  // The weight fades only the strength: intensity 2 at weight 0.5 gives 1, while threshold,
  // scatter and tint are taken in full.
  s.bloomIntensity = bloom->intensity() * winner->weight();
  s.bloomScatter = bloom->scatter();
  const engine::Color t = bloom->tint();
  s.bloomTint = glm::vec3(t.r, t.g, t.b);
  return s;
}

SurfaceMode SceneCollector::ModeOf(const engine::Material* material) {
  if (!material) return SurfaceMode::Lit;
  const std::string& shader = material->shader();
  // Tested before the unlit names, so a shader called "Unlit/Wireframe" counts as wireframe.
  if (Contains(shader, "wireframe") || Contains(shader, "barycentric")) return SurfaceMode::Wireframe;
  if (Contains(shader, "unlit") || Contains(shader, "sprite") || Contains(shader, "particle")) {
    return SurfaceMode::Unlit;
  }
  return SurfaceMode::Lit;
}

bool SceneCollector::IsTransparent(const engine::Material* material) {
  if (!material) return false;
  // A queue of 2500 or more is enough whatever the shader is called; below that the name decides.
  // Wireframe surfaces are transparent in either case.
  if (material->renderQueue() >= 2500) return true;
  const std::string& shader = material->shader();
  return Contains(shader, "transparent") || Contains(shader, "fade") || Contains(shader, "sprite") ||
         Contains(shader, "particle") || ModeOf(material) == SurfaceMode::Wireframe;
}

void SceneCollector::Collect(const engine::RenderWorld& world, bool shadowsAllowed, DrawList& out) {
  out.Clear();
  std::vector<const engine::Camera*> cameras(world.cameras().begin(), world.cameras().end());
  // Cameras of lower depth come first in the list. The stable sort keeps the world's order for
  // equal depths, so the result does not flicker between frames.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const engine::Camera* a, const engine::Camera* b) { return a->depth() < b->depth(); });
  for (const engine::Camera* c : cameras) {
    CameraItem item;
    item.view = c->worldToCameraMatrix();
    item.projection = c->projectionMatrix();
    item.position = c->transform().position();
    item.forward = c->transform().forward();
    item.nearClip = c->nearClipPlane();
    item.farClip = c->farClipPlane();
    const engine::Rect& r = c->rect();
    const float x0 = std::clamp(r.xMin(), 0.0f, 1.0f), y0 = std::clamp(r.yMin(), 0.0f, 1.0f);
    const float x1 = std::clamp(r.xMax(), 0.0f, 1.0f), y1 = std::clamp(r.yMax(), 0.0f, 1.0f);
    // A rectangle from 0.5 to 1.5 is cut to 0.5..1, a width of 0.5. One from 1.2 to 1.6 collapses
    // to 1..1 and its camera is dropped.
    if (x1 <= x0 || y1 <= y0) continue;
    item.viewport = {x0, y0, x1 - x0, y1 - y0};
    item.clear = ClearOf(c->clearFlags());
    item.background = ToVec4(c->backgroundColor());
    item.cullingMask = c->cullingMask();
    out.cameras.push_back(item);
  }

  bool shadowTaken = false;
  bool bakedShadowTaken = false;
  for (const engine::Light* l : world.lights()) {
    LightItem item;
    item.baked = l->bakeType() == engine::LightmapBakeType::Baked;
    switch (l->type()) {
      case engine::LightType::Directional:
        item.kind = LightItem::Kind::Directional;
        break;
      case engine::LightType::Point:
        item.kind = LightItem::Kind::Point;
        break;
      case engine::LightType::Spot:
        item.kind = LightItem::Kind::Spot;
        break;
    }
    item.position = l->transform().position();
    item.direction = l->transform().forward();
    const engine::Color c = l->color();
    // Intensity is folded into the colour here, so components may exceed 1.
    item.color = glm::vec3(c.r, c.g, c.b) * l->intensity();
    item.range = l->range();
    item.spotAngle = l->spotAngle();
    // One realtime shadow map: the first realtime directional light that asks for shadows gets it,
    // when the quality level allows shadows. Baked shadows are part of the scene's baked light
    // and do not follow the quality level.
    const bool wants = item.kind == LightItem::Kind::Directional && l->shadows() != engine::LightShadows::None;
    // The two flags are independent, so one baked and one realtime light can both have shadows in
    // the same frame. A second realtime directional light still goes into the list, only without
    // shadows.
    if (item.baked) {
      item.shadows = wants && !bakedShadowTaken;
      bakedShadowTaken = bakedShadowTaken || item.shadows;
    } else {
      item.shadows = shadowsAllowed && wants && !shadowTaken;
      shadowTaken = shadowTaken || item.shadows;
    }
    item.softShadows = l->shadows() == engine::LightShadows::Soft;
    item.shadowStrength = l->shadowStrength();
    item.cullingMask = l->cullingMask();
    out.lights.push_back(item);
  }

  for (const engine::MeshRenderer* r : world.meshRenderers()) {
    const engine::Mesh* mesh = r->drawnMesh();
    if (!mesh || mesh->triangles().empty()) continue;
    const glm::mat4 model = r->transform().localToWorldMatrix();
    const int layer = r->gameObject().layer();
    bool isStatic = false;
    // An object counts as static when it or any ancestor is marked so; the walk up stops at the
    // first one found.
    for (const engine::Transform* t = &r->transform(); t && !isStatic; t = t->parent()) {
      isStatic = t->gameObject().isStatic();
    }
    const auto& materials = r->sharedMaterials();
    // Material slot i draws sub-mesh i; slots past the last sub-mesh draw the last one again, so
    // a mesh of one index list draws once per slot (slot 0 when there are none).
    const std::size_t slots = std::max<std::size_t>(materials.size(), 1);
    const int subMeshes = mesh->subMeshCount();
    for (std::size_t i = 0; i < slots; ++i) {
      const engine::Material* m = i < materials.size() ? materials[i].get() : nullptr;
      // Missing, null and destroyed materials all end up as null, which ModeOf and IsTransparent
      // treat as lit and opaque.
      if (m && m->IsDestroyed()) m = nullptr;
      DrawItem item;
      item.mesh = mesh;
      if (subMeshes > 1) {
        // Three materials on two sub-meshes draw sub-meshes 0, 1 and 1. One material on two
        // sub-meshes draws only the first, since the loop runs over slots.
        const std::span<const int> range = mesh->GetTriangles(std::min(static_cast<int>(i), subMeshes - 1));
        if (range.empty()) continue;
        // The subtraction needs GetTriangles to return a view into the array of triangles(), not a
        // copy. It counts indices, not bytes: if sub-mesh 0 has 36 indices and sub-mesh 1 follows
        // it, the latter starts at 36. With a single sub-mesh both fields keep their DrawItem
        // defaults.
        item.firstIndex = static_cast<int>(range.data() - mesh->triangles().data());
        item.indexCount = static_cast<int>(range.size());
      }
      item.material = m;
      item.model = model;
      item.layer = layer;
      item.mode = ModeOf(m);
      item.transparent = IsTransparent(m);
      // Transparent surfaces never cast shadows, whatever the renderer asks for.
      item.castShadows = r->castShadows() && !item.transparent;
      item.receiveShadows = r->receiveShadows();
      item.isStatic = isStatic;
      out.items.push_back(item);
    }
  }

  for (const engine::LineRenderer* l : world.lineRenderers()) {
    // A line needs two points to have a segment.
    if (l->positionCount() >= 2) out.lines.push_back(l);
  }

  for (const engine::ParticleSystem* p : world.particleSystems()) {
    // ParticlePass still skips a system whose particle list turns out empty.
    if (p->IsAlive()) out.particles.push_back(p);
  }
}

}  // namespace frontend
