#pragma once

namespace engine {
class ComponentRegistry;
}

namespace softcar {

/// Registers the components that only the engine sample scene uses ("SampleProbe").
void RegisterSampleComponents(engine::ComponentRegistry& registry);

}  // namespace softcar
