#pragma once

namespace engine {
class ComponentRegistry;
class Runtime;
}

/// Registers the advert and analytics components with the content module.
void RegisterServicesComponents(engine::ComponentRegistry& registry);

/// Activates the analytics service before the first scene (a start-up hook of the runtime).
void RegisterServicesStartup(engine::Runtime& runtime);
