/*
 * Ties one runtime to its content folder: it owns the asset cache, the loaders and the build list,
 * and loads scenes by build index. Install sets the registry first, then reads the build list
 * through the cache, then registers the module as scene loader. Load and LoadDocument follow the
 * same path: read the file through the cache, parse it, and hand the JSON to a fresh
 * DocumentBuilder. Bundles are only counted here, through weak handles.
 */
#include "engine/content/ContentModule.h"
#include "engine/content/PointerDispatch.h"

#include <algorithm>

#include "engine/content/AssetCache.h"
#include "engine/content/BuiltinLoaders.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/DocumentBuilder.h"
#include "engine/content/FolderSource.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {

namespace {
constexpr const char* kBuildListFile = "build.json";
}

ContentModule::ContentModule(Runtime& runtime)
    : runtime_(runtime), loaders_(std::make_shared<AssetLoaders>()) {
  RegisterBuiltinLoaders(*loaders_);
}

ContentModule::~ContentModule() {
  // Another loader may have been set since Install, and that one must stay.
  if (runtime_.sceneLoader() == this) runtime_.SetSceneLoader(nullptr);
  // Templates keep only weak handles to the cache, so clearing it frees every asset it holds.
  if (assets_) assets_->Clear();
}

ContentModule& ContentModule::Install(Runtime& runtime, const ComponentRegistry& registry) {
  ContentModule& module = runtime.Module<ContentModule>();
  // The cache is built with the registry pointer, so a new registry needs a new cache. registry_
  // starts as null, so the first Install takes this branch too and replaces a cache that assets()
  // may have made earlier without a registry.
  if (module.registry_ != &registry) {
    module.registry_ = &registry;
    module.ResetCache();
  }
  module.ReloadBuildList();
  runtime.SetSceneLoader(&module);
  runtime.Module<PointerDispatch>();  // pointer callbacks over colliders for every content-driven run
  return module;
}

ContentModule* ContentModule::Find() {
  Runtime* rt = Runtime::TryCurrent();
  return rt ? rt->FindModule<ContentModule>() : nullptr;
}

void ContentModule::ResetCache() {
  // Others can still share the old cache through sharedAssets(), so dropping our pointer alone
  // might not free its assets.
  if (assets_) assets_->Clear();
  assets_ = std::make_shared<AssetCache>(std::make_shared<FolderSource>(runtime_.options().contentRoot),
                                         loaders_, registry_);
}

AssetCache& ContentModule::assets() {
  return *sharedAssets();
}

const std::shared_ptr<AssetCache>& ContentModule::sharedAssets() {
  // The cache is made on first use. Go through this method rather than reading assets_ directly,
  // which may still be null.
  if (!assets_) ResetCache();
  return assets_;
}

void ContentModule::RegisterLoader(std::string ending, AssetLoader loader) {
  loaders_->Register(std::move(ending), std::move(loader));
}

void ContentModule::ReloadBuildList() {
  std::string bytes;
  std::string error;
  if (!sharedAssets()->ReadFile(kBuildListFile, bytes, error)) {
    Log::Warning("No build list: {}", error);
    // The old list is dropped, so scene indices from an earlier read stop being valid when the
    // file is missing.
    buildList_ = BuildList();
    return;
  }
  buildList_ = BuildList::Parse(bytes, kBuildListFile);
}

std::string ContentModule::NameOf(int buildIndex) const {
  // An index out of range gives an empty name: with 3 scenes, -1 and 3 both do.
  return buildIndex >= 0 && buildIndex < buildList_.count() ? buildList_.at(buildIndex).name : std::string();
}

std::vector<GameObject*> ContentModule::LoadDocument(const std::string& path, Transform* parent) {
  if (!registry_) {
    Log::Error("{}: the content module has no component registry (call ContentModule::Install)", path);
    return {};
  }
  std::string bytes;
  std::string error;
  if (!sharedAssets()->ReadFile(path, bytes, error)) {
    Log::Error("Could not read scene: {}", error);
    return {};
  }
  nlohmann::json objects;
  if (!ParseDocument(bytes, objects, error)) {
    Log::Error("{}: {}", path, error);
    return {};
  }
  // The ReadFile call above has already made sure that assets_ exists. The builder keeps pointers
  // into `objects` while it builds, so the JSON has to outlive the Build call. Faults found here
  // are logged but not added to partlyLoadedScenes_.
  DocumentBuilder builder(*registry_, assets_, path);
  return builder.Build(objects, parent);
}

bool ContentModule::Load(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= buildList_.count()) return false;
  const BuildList::Scene& scene = buildList_.at(buildIndex);
  std::string bytes;
  std::string error;
  if (!sharedAssets()->ReadFile(scene.path, bytes, error)) {
    Log::Error("Could not read scene \"{}\": {}", scene.name, error);
    return false;
  }
  nlohmann::json objects;
  if (!ParseDocument(bytes, objects, error)) {
    Log::Error("{}: {}", scene.path, error);
    return false;
  }
  if (!registry_) {
    Log::Error("{}: the content module has no component registry (call ContentModule::Install)", scene.path);
    return false;
  }
  DocumentBuilder builder(*registry_, assets_, scene.path);
  builder.Build(objects, nullptr);
  // Counts loads, not faults: a scene with five bad fields adds one, and loading it again adds one
  // more. The load still returns true, because the rest of the scene is in the world.
  if (builder.faults() > 0) ++partlyLoadedScenes_;
  return true;
}

int ContentModule::openBundleCount() const {
  return static_cast<int>(
      std::count_if(bundles_.begin(), bundles_.end(), [](const auto& w) { return !w.expired(); }));
}

void ContentModule::TrackBundle(const std::shared_ptr<const void>& bundleState) {
  // Expired handles are dropped as new bundles arrive, which keeps the list from growing with each
  // open and unload. openBundleCount is const and just skips them.
  std::erase_if(bundles_, [](const auto& w) { return w.expired(); });
  bundles_.push_back(bundleState);
}

}  // namespace engine
