/*
 * Loads assets by content path and keeps them, so that later requests share one object. Load
 * resolves the path, looks it up, reads the bytes, runs the loader chosen by the ending and stores
 * the result under the full path. A loader may call back into the same cache for assets its file
 * refers to, so Load must stay re-entrant. LoadFor builds on Load and keeps converted assets in a
 * map of their own. The two asset maps own the objects, while paths_ is keyed by raw pointers and
 * has to be emptied together with them.
 */
#include "engine/content/AssetCache.h"

#include <cxxabi.h>
#include <fmt/format.h>

#include <cstdlib>
#include <exception>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPath.h"
#include "engine/core/Log.h"

namespace engine {

std::string AssetTypeLabel(std::type_index type, const ComponentRegistry* registry) {
  if (registry) {
    if (const TypeInfo* info = registry->Find(type)) return info->name;
  }
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  // When demangling fails the raw type name is used; the pointer is then null, which free accepts.
  std::string out = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);  // NOLINT: allocated by the C++ runtime with malloc
  return out;
}

AssetCache::AssetCache(std::shared_ptr<const FileSource> source, std::shared_ptr<const AssetLoaders> loaders,
                       const ComponentRegistry* registry)
    : source_(std::move(source)), loaders_(std::move(loaders)), registry_(registry) {}

AssetCache::~AssetCache() = default;

std::optional<std::string> AssetCache::Resolve(std::string_view path, std::string* error) const {
  std::string why;
  if (!ContentPath::IsSafe(path, &why)) {
    if (error) *error = fmt::format("refused path \"{}\": {}", path, why);
    return std::nullopt;
  }
  // A path with a known ending is returned without asking whether the file exists; a missing file
  // shows up only when Load reads it.
  if (loaders_->HasKnownEnding(path)) return std::string(path);
  for (const std::string& ending : loaders_->Endings()) {
    std::string candidate = std::string(path) + ending;
    // A candidate that is already loaded counts as existing without asking the source.
    if (assets_.find(candidate) != assets_.end() || source_->Exists(candidate)) return candidate;
  }
  if (error) *error = fmt::format("\"{}\" not found (no file with a known ending)", path);
  return std::nullopt;
}

std::shared_ptr<Object> AssetCache::Load(std::string_view requested, std::string* errorOut) {
  std::string error;
  // Captures `error` by reference, so it reports the text set just before the call.
  const auto fail = [&]() -> std::shared_ptr<Object> {
    if (errorOut) {
      *errorOut = error;
    } else {
      Log::Error("Could not load asset: {}", error);
    }
    return nullptr;
  };
  const std::optional<std::string> resolved = Resolve(requested, &error);
  if (!resolved) return fail();
  const std::string& path = *resolved;
  // The lookup uses the full path, so requests with and without the ending share one object.
  if (auto it = assets_.find(path); it != assets_.end()) return it->second;
  // If A refers to B and B back to A, the inner Load of A finds A here and fails instead of
  // recursing without end.
  if (loading_.count(path) != 0) {
    error = fmt::format("\"{}\" refers to itself (circular reference)", path);
    return fail();
  }
  const AssetLoader* loader = loaders_->Find(path);
  if (!loader) {
    error = fmt::format("\"{}\": no loader for this kind of file", path);
    return fail();
  }
  std::string bytes;
  if (!source_->Read(path, bytes, error)) return fail();

  // Marked only after the read has succeeded, so the early returns above leave no entry behind.
  loading_.insert(path);
  AssetLoadContext ctx{path, bytes, *this, registry_, {}};
  std::shared_ptr<Object> asset;
  // A standard exception from a loader becomes an ordinary failure with its message, and the path
  // is still taken out of loading_ below.
  try {
    asset = (*loader)(ctx);
  } catch (const std::exception& e) {
    asset.reset();
    ctx.error = e.what();
  }
  loading_.erase(path);
  if (!asset) {
    // Failures are not remembered, so the next request for this path tries again.
    error = fmt::format("\"{}\": {}", path, ctx.error.empty() ? "could not be loaded" : ctx.error);
    return fail();
  }
  if (asset->name().empty()) asset->SetName(ContentPath::AssetName(path));
  assets_[path] = asset;
  paths_[asset.get()] = path;
  return asset;
}

std::shared_ptr<Object> AssetCache::LoadFor(std::string_view path, std::type_index type,
                                            std::string* errorOut) {
  // Passing a local error keeps Load from logging, so a failure is reported once, here or by the
  // caller.
  std::string error;
  std::shared_ptr<Object> asset = Load(path, &error);
  if (!asset) {
    if (errorOut) {
      *errorOut = error;
    } else {
      Log::Error("Could not load asset: {}", error);
    }
    return nullptr;
  }
  const Object& loaded = *asset;
  // Compares the exact dynamic type. An asset of a class derived from `type` goes on to the
  // conversions and, if none accepts it, is returned as it is for the caller's cast.
  if (std::type_index(typeid(loaded)) == type) return asset;
  // Uses the recorded full path rather than the request, so both spellings of a path find the same
  // converted asset.
  const std::string key = fmt::format("{}|{}", paths_[asset.get()], type.name());
  if (auto it = converted_.find(key); it != converted_.end()) return it->second;
  std::shared_ptr<Object> converted = loaders_->Convert(asset, type);
  if (!converted) return asset;  // the caller's cast decides whether it fits
  if (converted->name().empty()) converted->SetName(asset->name());
  converted_[key] = converted;
  // Lets PathOf answer for the converted asset with the file it came from.
  paths_[converted.get()] = paths_[asset.get()];
  return converted;
}

void AssetCache::ReportWrongType(std::string_view path, const std::string& error,
                                 std::type_index type) const {
  // An empty error means that the load succeeded but the typed cast did not.
  if (!error.empty()) {
    Log::Error("Could not load asset: {}", error);
  } else {
    Log::Error("Could not load asset: \"{}\" is not of type {}", path, AssetTypeLabel(type, registry_));
  }
}

// The pointer serves only as a key and is not dereferenced, so null or a foreign asset gives an
// empty path.
std::string AssetCache::PathOf(const Object* asset) const {
  const auto it = paths_.find(asset);
  return it == paths_.end() ? std::string() : it->second;
}

bool AssetCache::ReadFile(const std::string& path, std::string& bytes, std::string& error) const {
  return source_->Read(path, bytes, error);
}

void AssetCache::Clear(bool markDestroyed) {
  // Has to run while the maps still hold the assets, before they are moved out.
  if (markDestroyed) {
    for (auto& [path, asset] : assets_) ObjectAccess::MarkDestroyed(*asset);
    for (auto& [key, asset] : converted_) ObjectAccess::MarkDestroyed(*asset);
  }
  // Move out first: destroying an asset may release others that refer back into this cache.
  auto assets = std::move(assets_);
  auto converted = std::move(converted_);
  // A moved-from map is not guaranteed to be empty, hence the explicit clear. The assets held only
  // by the locals die at the end of the function, when all three maps are already empty.
  assets_.clear();
  converted_.clear();
  paths_.clear();
}

}  // namespace engine
