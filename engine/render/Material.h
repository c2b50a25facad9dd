#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace engine {

class Texture2D;

/// Surface description handed to the frontend: a shader name and named colour, float and texture
/// properties. `color()` is the main colour ("_Color"), `mainTexture()` the main texture
/// ("_MainTex"). Held by `std::shared_ptr<Material>`; renderers share materials unless they ask
/// for their own copies.
class Material : public Object {
 public:
  static constexpr const char* kColor = "_Color";
  static constexpr const char* kMainTex = "_MainTex";
  static constexpr const char* kDefaultShader = "Standard";

  explicit Material(std::string name = {}, std::string shader = kDefaultShader);
  static std::shared_ptr<Material> Create(std::string name = {}, std::string shader = kDefaultShader);
  /// A new material with the same shader and properties (named like this one).
  std::shared_ptr<Material> Clone() const;

  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader);

  /// Main colour; white until set.
  Color color() const { return GetColor(kColor); }
  void SetColor(const Color& c) { SetColor(kColor, c); }
  std::shared_ptr<Texture2D> mainTexture() const { return GetTexture(kMainTex); }
  void SetMainTexture(std::shared_ptr<Texture2D> texture) { SetTexture(kMainTex, std::move(texture)); }

  bool HasProperty(const std::string& property) const;
  /// White for a colour that was never set (the shader default of the main colour).
  Color GetColor(const std::string& property) const;
  void SetColor(const std::string& property, const Color& c);
  /// 0 for a float that was never set.
  float GetFloat(const std::string& property) const;
  void SetFloat(const std::string& property, float value);
  std::shared_ptr<Texture2D> GetTexture(const std::string& property) const;
  void SetTexture(const std::string& property, std::shared_ptr<Texture2D> texture);

  const std::map<std::string, Color>& colors() const { return colors_; }
  const std::map<std::string, float>& floats() const { return floats_; }
  const std::map<std::string, std::shared_ptr<Texture2D>>& textures() const { return textures_; }

  /// Draw order hint for the frontend (geometry 2000, transparent 3000); -1 = the shader's.
  int renderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue);

  /// Moves on every change.
  std::uint64_t version() const { return version_; }

 private:
  std::string shader_;
  std::map<std::string, Color> colors_;
  std::map<std::string, float> floats_;
  std::map<std::string, std::shared_ptr<Texture2D>> textures_;
  int renderQueue_ = -1;
  std::uint64_t version_ = 1;
};

}  // namespace engine
