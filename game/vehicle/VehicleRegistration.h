#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

/// Registers the vehicle module's components, records and enums with their editor-set fields, so
/// that car templates can build and configure them. Classes whose fields are private name this
/// function as a friend, so the table can reach the fields the way a document writes them.
void RegisterVehicleComponents(engine::ComponentRegistry& registry);
