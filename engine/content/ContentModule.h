#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/content/AssetLoaders.h"
#include "engine/content/BuildList.h"
#include "engine/core/RuntimeModule.h"
#include "engine/core/SceneManager.h"

namespace engine {

class AssetCache;
class ComponentRegistry;
class GameObject;
class Runtime;
class Transform;

/// The content of one runtime: the component registry it builds with, the asset cache of the
/// content folder (RuntimeOptions::contentRoot), the asset loaders by file ending, the build list
/// ("build.json") and the scene loader behind SceneManager. The app and tests call `Install` once
/// per runtime, after filling the registry; the game adds its own loaders with `RegisterLoader`.
/// The registry must outlive the runtime.
class ContentModule final : public RuntimeModule, public SceneLoader {
 public:
  explicit ContentModule(Runtime& runtime);
  ~ContentModule() override;

  /// Creates (or updates) the runtime's content module with `registry`, reads the build list and
  /// registers the module as the runtime's scene loader.
  static ContentModule& Install(Runtime& runtime, const ComponentRegistry& registry);
  /// The current runtime's module, or null when none was installed.
  static ContentModule* Find();

  const ComponentRegistry* registry() const { return registry_; }
  /// The content folder's assets.
  AssetCache& assets();
  const std::shared_ptr<AssetCache>& sharedAssets();
  /// The loaders every cache of this runtime uses (the content folder's and the bundles').
  const std::shared_ptr<AssetLoaders>& loaders() const { return loaders_; }
  /// Adds a loader for a file ending (".truss.json"); later loads of such files use it.
  void RegisterLoader(std::string ending, AssetLoader loader);

  const BuildList& buildList() const { return buildList_; }
  /// Reads "build.json" again; a missing file gives a warning and an empty list.
  void ReloadBuildList();

  /// Builds the objects of a scene document of the content folder into the world, in addition to
  /// what is there. Returns its root objects; empty (with one error line) when the file cannot be
  /// read or parsed.
  std::vector<GameObject*> LoadDocument(const std::string& path, Transform* parent = nullptr);

  // SceneLoader
  int SceneCount() const override { return buildList_.count(); }
  int BuildIndexOf(const std::string& name) const override { return buildList_.IndexOf(name); }
  std::string NameOf(int buildIndex) const override;
  bool Load(int buildIndex) override;
  /// Scenes that loaded only in part: a bad entry, component, field or template of the document
  /// was logged and left out (the rest of the scene runs). The runner fails the run with them.
  int partlyLoadedScenes() const { return partlyLoadedScenes_; }

  /// Bundles opened in this runtime and not yet unloaded.
  int openBundleCount() const;
  /// Called by bundles as they open (kept as weak handles).
  void TrackBundle(const std::shared_ptr<const void>& bundleState);

 private:
  void ResetCache();

  Runtime& runtime_;
  const ComponentRegistry* registry_ = nullptr;
  std::shared_ptr<AssetLoaders> loaders_;
  std::shared_ptr<AssetCache> assets_;
  BuildList buildList_;
  std::vector<std::weak_ptr<const void>> bundles_;
  int partlyLoadedScenes_ = 0;
};

}  // namespace engine
