#pragma once

namespace engine {
class ComponentRegistry;
class ContentModule;
}  // namespace engine

/// Registers the soft-body engine's components, records and enums with their editor-set fields,
/// so that scene and template documents can build and configure them.
void RegisterSoftbodyComponents(engine::ComponentRegistry& registry);

/// Adds the ".truss.json" loader to a runtime's content, so that a truss field names its file.
void RegisterSoftbodyLoaders(engine::ContentModule& content);
