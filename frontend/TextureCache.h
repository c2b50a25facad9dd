#pragma once

#include <cstdint>
#include <unordered_map>

namespace engine {
class Texture2D;
}

namespace frontend {

/// GL textures of the engine textures in use, keyed by instance id. A texture is uploaded again
/// when its version moves (every Apply, size, filter or wrap change); unused ones are released
/// by `EndFrame`. Row 0 of an engine texture is its bottom row, as in GL.
class TextureCache {
 public:
  static constexpr std::uint64_t kKeepFrames = 120;

  TextureCache() = default;
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  /// The GL texture name, uploaded if needed.
  unsigned Get(const engine::Texture2D& texture);
  /// Mip levels skipped on every mipmapped texture (the quality settings' texture limit); the
  /// smallest level is always kept.
  void SetTextureLimit(int limit);
  int textureLimit() const { return limit_; }
  void EndFrame();

 private:
  struct Entry {
    unsigned id = 0;
    std::uint64_t version = 0;
    std::uint64_t lastUsedFrame = 0;
    int mipLevels = 1;  // 1: no mip chain
  };
  void ApplyLimit(const Entry& e) const;
  std::unordered_map<int, Entry> entries_;
  std::uint64_t frame_ = 1;
  int limit_ = 0;
};

}  // namespace frontend
