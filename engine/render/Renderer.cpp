/*
 * Keeps the material slots and tells shared materials apart from this renderer's private copies.
 * The shared setters leave foreign materials in place; materials() later clones those whose
 * address is not in own_. Every change to a slot also raises materialsVersion_, so a reader can
 * compare numbers instead of lists.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/render/Material.h"

namespace engine {

Renderer::Renderer() {
  SetReceivesCallbacks(false);
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  // Private copies handed back through this setter stay in own_ and are not cloned again.
  PruneOwn();
  ++materialsVersion_;
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
  return materials_.empty() ? nullptr : materials_[0];
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  if (materials_.empty()) {
    materials_.push_back(std::move(material));
  } else {
    materials_[0] = std::move(material);
  }
  PruneOwn();
  ++materialsVersion_;
}

void Renderer::PruneOwn() {
  // A copy no slot holds any more is gone; its address must not vouch for a later material.
  std::erase_if(own_, [this](const Material* m) {
    return std::none_of(materials_.begin(), materials_.end(), [m](const auto& s) { return s.get() == m; });
  });
}

bool Renderer::IsOwn(const Material* m) const {
  return std::find(own_.begin(), own_.end(), m) != own_.end();
}

// A material held by two slots becomes two separate copies, because the second slot still holds
// the original when its turn comes. Null slots stay null.
const std::vector<std::shared_ptr<Material>>& Renderer::materials() {
  bool changed = false;
  for (auto& slot : materials_) {
    if (!slot || IsOwn(slot.get())) continue;
    slot = slot->Clone();
    slot->SetName(slot->name() + " (Instance)");
    own_.push_back(slot.get());
    changed = true;
  }
  if (changed) ++materialsVersion_;
  return materials_;
}

std::shared_ptr<Material> Renderer::material() {
  const auto& list = materials();
  return list.empty() ? nullptr : list[0];
}

void Renderer::SetMaterials(std::vector<std::shared_ptr<Material>> materials) {
  materials_ = std::move(materials);
  own_.clear();
  for (const auto& m : materials_) {
    if (m) own_.push_back(m.get());
  }
  ++materialsVersion_;
}

}  // namespace engine
