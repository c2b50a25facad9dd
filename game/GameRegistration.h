#pragma once

namespace engine {
class ComponentRegistry;
class ContentModule;
class Runtime;
}  // namespace engine

/// Registers every game component, record, data asset and enum type with the content registry:
/// the one place where each subsystem's Register function is called, in dependency order
/// (soft bodies, vehicle, gameplay, menu, services, authoring). The runner and the tools call it
/// once at start-up, after the engine's own types.
void RegisterGameComponents(engine::ComponentRegistry& registry);

/// Adds the game's asset loaders (file endings such as ".truss.json") to a runtime's content; the
/// runner calls it right after installing the content module.
void RegisterGameLoaders(engine::ContentModule& content);

/// Adds the game's start-up hooks to a runtime (Runtime::AddStartupHook): services a subsystem
/// activates once before the first scene. The runner calls it right after RegisterGameLoaders and
/// runs the hooks before it loads the first scene.
void RegisterGameStartup(engine::Runtime& runtime);

/// Every engine and game type, registered once on first use and never changed afterwards: the
/// registry a program that loads the game's content builds with (tools, benchmarks, fuzz targets).
const engine::ComponentRegistry& GameComponentRegistry();

/// Installs the runtime's content module with GameComponentRegistry() and adds the game's loaders.
engine::ContentModule& InstallGameContent(engine::Runtime& runtime);
