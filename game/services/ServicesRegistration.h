#pragma once

namespace engine {
class ComponentRegistry;
}

/// Registers the advert and analytics components with the content module.
void RegisterServicesComponents(engine::ComponentRegistry& registry);
