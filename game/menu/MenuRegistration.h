#pragma once

namespace engine {
class ComponentRegistry;
}

/// Registers the boot object, the main menu, the settings service and panels and the sun light
/// with their editor-set fields and the methods scenes bind to UI events.
void RegisterMenuComponents(engine::ComponentRegistry& registry);
