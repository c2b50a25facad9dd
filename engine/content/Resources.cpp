/*
 * Loads assets through the cache of the current runtime's content module and logs one error line
 * when the module or the asset can't be had.
 */
#include "engine/content/Resources.h"

#include "engine/content/AssetCache.h"
#include "engine/content/ContentModule.h"
#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Object> Resources::LoadAs(std::string_view path, std::type_index type) {
  ContentModule* content = ContentModule::Find();
  if (!content) {
    Log::Error("Resources: no content module in this runtime (\"{}\")", path);
    return nullptr;
  }
  std::string error;
  std::shared_ptr<Object> asset = content->assets().LoadFor(path, type, &error);
  if (!asset) {
    Log::Error("Resources: {}", error);
    return nullptr;
  }
  return asset;
}

// Called by the typed Load when the asset exists but the cast fails. Without a content module the
// label is made without a registry.
void Resources::ReportWrongType(std::string_view path, std::type_index type) {
  ContentModule* content = ContentModule::Find();
  Log::Error("Resources: \"{}\" is not of type {}", path,
             AssetTypeLabel(type, content ? content->registry() : nullptr));
}

}  // namespace engine
