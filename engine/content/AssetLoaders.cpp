/*
 * Keeps loaders and conversions in registration order, which decides the order of Endings and the
 * choice of a conversion, while Find goes by the length of the ending.
 */
#include "engine/content/AssetLoaders.h"

#include "engine/content/ContentPath.h"

namespace engine {

void AssetLoaders::Register(std::string ending, AssetLoader loader) {
  for (Entry& e : entries_) {
    if (e.ending == ending) {
      // Replacing in place keeps the ending's position in the order Endings returns.
      e.loader = std::move(loader);
      return;
    }
  }
  entries_.push_back(Entry{std::move(ending), std::move(loader)});
}

const AssetLoader* AssetLoaders::Find(std::string_view path) const {
  const Entry* best = nullptr;
  for (const Entry& e : entries_) {
    // If ".json" were registered too, "a.template.json" would match both, and the 14 characters of
    // ".template.json" would win.
    if (ContentPath::EndsWith(path, e.ending) && (!best || e.ending.size() > best->ending.size())) best = &e;
  }
  // Points into entries_, so a later Register may invalidate it.
  return best ? &best->loader : nullptr;
}

bool AssetLoaders::HasKnownEnding(std::string_view path) const {
  return Find(path) != nullptr;
}

std::vector<std::string> AssetLoaders::Endings() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const Entry& e : entries_) out.push_back(e.ending);
  return out;
}

std::shared_ptr<Object> AssetLoaders::Convert(const std::shared_ptr<Object>& asset,
                                              std::type_index target) const {
  if (!asset) return nullptr;
  for (const ConversionEntry& c : conversions_) {
    // The first accepting conversion decides, even if its result is null.
    if (c.to == target && c.accepts(*asset)) return c.convert(asset);
  }
  return nullptr;
}

}  // namespace engine
