#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

/// Registers the game-scene subsystem's components, records, data assets and enums with their
/// editor-set fields: the car catalogue "Cars_SO" and the game-info catalogue
/// "Norvane::QB_GameInfo" load from ".asset.json" files.
void RegisterGameplayComponents(engine::ComponentRegistry& registry);
