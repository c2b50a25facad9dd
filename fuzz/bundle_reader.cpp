// Reads a content bundle from memory and loads every object it names; templates are instantiated
// with every engine and game component registered.
// Nothing touches the disk.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentBundle.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::ComponentRegistry& registry = fuzz_support::GameRegistry();
  engine::Runtime runtime(engine::RuntimeOptions{.contentRoot = "/nonexistent-softcar-fuzz-content"});
  RegisterGameLoaders(engine::ContentModule::Install(runtime, registry));
  auto bundle =
      engine::ContentBundle::LoadFromMemory(std::string(reinterpret_cast<const char*>(data), size), "fuzz");
  if (!bundle) return 0;
  for (const std::string& name : bundle->GetAllAssetNames()) {
    const auto asset = bundle->LoadAsset(name);
    if (const auto tmpl = std::dynamic_pointer_cast<engine::Template>(asset)) engine::Instantiate(*tmpl);
  }
  bundle->Unload(true);
  runtime.Tick(0.02f);
  return 0;
}
