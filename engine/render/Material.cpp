/*
 * Keeps a shader name plus three separate property maps, one per value type, and moves version_ on
 * each setter call, even when the value is the same. Getters look up without inserting, so reading
 * an unset property leaves HasProperty false.
 */
#include "engine/render/Material.h"

#include "engine/render/Texture2D.h"

namespace engine {

Material::Material(std::string name, std::string shader) : shader_(std::move(shader)) {
  SetName(std::move(name));
}

std::shared_ptr<Material> Material::Create(std::string name, std::string shader) {
  return std::make_shared<Material>(std::move(name), std::move(shader));
}

// Textures are shared with the source, since only the pointers are copied; the maps themselves are
// independent. The copy's version starts over at 1, so the two materials' versions are not
// comparable.
std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>(name(), shader_);
  copy->colors_ = colors_;
  copy->floats_ = floats_;
  copy->textures_ = textures_;
  copy->renderQueue_ = renderQueue_;
  return copy;
}

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  ++version_;
}

bool Material::HasProperty(const std::string& property) const {
  return colors_.contains(property) || floats_.contains(property) || textures_.contains(property);
}

Color Material::GetColor(const std::string& property) const {
  const auto it = colors_.find(property);
  return it == colors_.end() ? Color::white : it->second;
}

void Material::SetColor(const std::string& property, const Color& c) {
  colors_[property] = c;
  ++version_;
}

float Material::GetFloat(const std::string& property) const {
  const auto it = floats_.find(property);
  return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetFloat(const std::string& property, float value) {
  floats_[property] = value;
  ++version_;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& property) const {
  const auto it = textures_.find(property);
  return it == textures_.end() ? nullptr : it->second;
}

// A null texture is stored as an entry: GetTexture then returns null as for an unset property, but
// HasProperty returns true.
void Material::SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture) {
  textures_[property] = std::move(texture);
  ++version_;
}

void Material::SetRenderQueue(int queue) {
  renderQueue_ = queue;
  ++version_;
}

}  // namespace engine
