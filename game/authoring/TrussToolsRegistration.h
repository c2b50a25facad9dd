#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

/// Registers the truss tools (car parts, drag-plane handle, screen-space truss visualiser, collider
/// synchroniser, top-view truss sprite, object drag tool) for documents.
void RegisterTrussToolComponents(engine::ComponentRegistry& registry);
