#pragma once

namespace engine {

class ComponentRegistry;

/// Registers the engine's own component types with their editor-set fields, the enums they use
/// and the engine's data asset types (post-processing effects). Call once at start-up, before
/// the game's own registrations.
void RegisterEngineComponents(ComponentRegistry& registry);

}  // namespace engine
