/*
 * Mirrors engine textures as GL textures. A lookup uploads pixels and sampling state only when the
 * stored version differs from the texture's, and stamps the entry with the current frame. The
 * end-of-frame pass deletes entries whose stamp has grown too old, then advances the counter. The
 * GL calls, those at destruction included, need the context that owns the textures to be current.
 */
#include "frontend/TextureCache.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/Texture2D.h"

namespace frontend {
namespace {

GLint Wrap(engine::TextureWrapMode mode) {
  switch (mode) {
    case engine::TextureWrapMode::Repeat:
      return GL_REPEAT;
    case engine::TextureWrapMode::Clamp:
      return GL_CLAMP_TO_EDGE;
    case engine::TextureWrapMode::Mirror:
      return GL_MIRRORED_REPEAT;
  }
  return GL_REPEAT;
}

}  // namespace

TextureCache::~TextureCache() {
  for (auto& [id, e] : entries_) glDeleteTextures(1, &e.id);
}

unsigned TextureCache::Get(const engine::Texture2D& texture) {
  Entry& e = entries_[texture.GetInstanceID()];
  if (e.id == 0) glGenTextures(1, &e.id);
  if (e.version != texture.version()) {
    glBindTexture(GL_TEXTURE_2D, e.id);
    // Unpack alignment is GL state shared with other code; at 8, a 3-pixel row of 12 bytes would
    // be read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture.pixels32().data());
    const bool mips = texture.mipChain() && texture.filterMode() != engine::FilterMode::Point;
    if (mips) glGenerateMipmap(GL_TEXTURE_2D);
    const bool point = texture.filterMode() == engine::FilterMode::Point;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    point ? GL_NEAREST : (mips ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, point ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, Wrap(texture.wrapMode()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, Wrap(texture.wrapMode()));
    e.mipLevels = mips ? texture.mipmapCount() : 1;
    ApplyLimit(e);
    e.version = texture.version();
  }
  e.lastUsedFrame = frame_;
  return e.id;
}

// Acts on whatever texture is bound, so callers bind first. With 5 levels, a limit of 9 becomes
// base level 4, the smallest.
void TextureCache::ApplyLimit(const Entry& e) const {
  if (e.mipLevels <= 1) return;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, std::min(limit_, e.mipLevels - 1));
}

void TextureCache::SetTextureLimit(int limit) {
  limit = std::max(limit, 0);
  if (limit == limit_) return;
  limit_ = limit;
  for (const auto& [id, e] : entries_) {
    if (e.mipLevels <= 1) continue;
    glBindTexture(GL_TEXTURE_2D, e.id);
    ApplyLimit(e);
  }
  glBindTexture(GL_TEXTURE_2D, 0);
}

void TextureCache::EndFrame() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // An entry last used in frame 10 survives the end of frame 130 and goes at the end of frame
    // 131.
    if (it->second.lastUsedFrame + kKeepFrames < frame_) {
      glDeleteTextures(1, &it->second.id);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
  ++frame_;
}

}  // namespace frontend
