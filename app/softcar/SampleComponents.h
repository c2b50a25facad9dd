#pragma once

namespace engine {
class ComponentRegistry;
}

namespace softcar {

/// Registers the components that only the engine sample scene uses ("SampleProbe", "SampleMenu").
void RegisterSampleComponents(engine::ComponentRegistry& registry);

}  // namespace softcar
