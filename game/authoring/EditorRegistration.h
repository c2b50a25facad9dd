#pragma once

namespace engine {
class ComponentRegistry;
}

/// Registers the truss editor, its panel, the truss viewer, their scene helpers and the experiment
/// components. The experiments' context-menu commands are registered methods named by their menu
/// text ("Sum", "Sum2", "test"), which `softcar-tool run-command` invokes.
void RegisterEditorComponents(engine::ComponentRegistry& registry);
