#include "game/GameRegistration.h"

#include "engine/content/ComponentRegistry.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // Each subsystem adds one line here as its components become loadable from documents.
  static_cast<void>(registry);
}
