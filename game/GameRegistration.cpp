/*
 * Fills the content registry with the engine's and the game's types, and attaches the game's
 * loaders and start-up hooks to a runtime. GameComponentRegistry hands the same registry to all
 * its callers, and InstallGameContent binds a runtime's content module to it before adding the
 * loaders. The start-up hooks are not part of that install, so a program that needs them calls
 * RegisterGameStartup itself.
 */
#include "game/GameRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "game/authoring/EditorRegistration.h"
#include "game/authoring/TrussToolsRegistration.h"
#include "game/gameplay/GameplayRegistration.h"
#include "game/menu/MenuRegistration.h"
#include "game/softbody/QB_GameManagerDEMO.h"
#include "game/services/ServicesRegistration.h"
#include "game/softbody/SoftbodyRegistration.h"
#include "game/vehicle/VehicleRegistration.h"

void RegisterGameComponents(engine::ComponentRegistry& registry) {
  // Each subsystem adds one line here as its components become loadable from documents.
  RegisterSoftbodyComponents(registry);
  RegisterVehicleComponents(registry);
  RegisterGameplayComponents(registry);
  RegisterMenuComponents(registry);
  RegisterServicesComponents(registry);
  Norvane::RegisterGameManagerDEMO(registry);
  RegisterTrussToolComponents(registry);
  RegisterEditorComponents(registry);
}

void RegisterGameLoaders(engine::ContentModule& content) {
  RegisterSoftbodyLoaders(content);
}

void RegisterGameStartup(engine::Runtime& runtime) {
  // Each subsystem that activates a service before the first scene adds its hook here.
  RegisterServicesStartup(runtime);
}

const engine::ComponentRegistry& GameComponentRegistry() {
  static engine::ComponentRegistry registry;
  // The initialiser of a function-local static completes once, even when several threads arrive
  // together, so types are not registered twice.
  static const bool filled = [] {
    engine::RegisterEngineComponents(registry);
    RegisterGameComponents(registry);
    return true;
  }();
  (void)filled;
  return registry;
}

engine::ContentModule& InstallGameContent(engine::Runtime& runtime) {
  engine::ContentModule& content = engine::ContentModule::Install(runtime, GameComponentRegistry());
  RegisterGameLoaders(content);
  return content;
}
