/*
 * Loads a content document into a temporary runtime, finds one object in it by path and calls a
 * parameterless registered method on it by name. Methods are found through the component registry,
 * so a command is available here once its component type is registered with it. The component's
 * fields are printed to standard output after the call; nothing is written back to the document.
 */
#include "app/softcar-tool/RunComponentCommand.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/GameRegistration.h"

namespace {

struct RunComponentOptions {
  std::string document;
  std::string object;
  std::string command;
  std::string content = "content";
};

/// The object at `path` ("Root/Child/...") among the document's root objects.
engine::GameObject* FindObject(const std::vector<engine::GameObject*>& roots, const std::string& path) {
  // For "Experiments/Trunk" the root name is "Experiments" and the rest, from index 12, is
  // "Trunk". Without a '/' find gives npos, so the root name is the whole path and the sizes below
  // are equal.
  const std::string rootName = path.substr(0, path.find('/'));
  for (engine::GameObject* root : roots) {
    if (root->name() != rootName) continue;
    if (rootName.size() == path.size()) return root;
    // When the child is missing under this root the loop goes on, so a later root of the same name
    // can still match.
    if (engine::Transform* t = root->transform().Find(std::string_view(path).substr(rootName.size() + 1))) {
      return &t->gameObject();
    }
  }
  return nullptr;
}

int RunComponent(const RunComponentOptions& o) {
  // The registry is filled before the document is loaded, and it is declared before the runtime so
  // that it is destroyed after it.
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  RegisterGameComponents(registry);
  engine::Runtime runtime(engine::RuntimeOptions{.contentRoot = o.content});
  engine::ContentModule& content = engine::ContentModule::Install(runtime, registry);
  RegisterGameLoaders(content);

  const std::vector<engine::GameObject*> roots = content.LoadDocument(o.document);
  if (roots.empty()) return 1;  // the loader logged why
  engine::GameObject* object = FindObject(roots, o.object);
  if (!object) {
    engine::Log::Error("{}: no object \"{}\"", o.document, o.object);
    return 1;
  }
  std::string offered;
  for (const auto& component : object->components()) {
    const engine::TypeInfo* type = registry.TypeOf(*component);
    // Components whose type is not registered have no method list and are passed over.
    if (!type) continue;
    for (const engine::MethodInfo& method : type->methods) {
      if (method.parameter != 0) continue;
      if (method.name == o.command) {
        // The cast turns the component reference into the form the registered method expects for
        // its concrete type. The empty argument fits because only methods without a parameter get
        // this far.
        method.call(type->cast(*component), engine::MethodArg{});
        engine::Log::Info("Ran \"{}\" on {} of {}", o.command, type->name, o.object);
        std::printf("%s\n", registry.Serialize(*component).dump().c_str());
        return 0;
      }
      // Collects the commands that did not match, so by the time the error is logged the text
      // lists everything the object offers.
      offered += (offered.empty() ? "" : ", ") + ("\"" + method.name + "\" (" + type->name + ")");
    }
  }
  engine::Log::Error("{}: no command \"{}\" on \"{}\"; it offers: {}", o.document, o.command, o.object,
                     offered.empty() ? "none" : offered);
  return 1;
}

}  // namespace

void AddRunComponentCommand(CLI::App& app, int& exitCode) {
  auto options = std::make_shared<RunComponentOptions>();
  CLI::App* cmd = app.add_subcommand("run-command", "Run a component's command on an object of a content document");
  cmd->add_option("--document", options->document, "Document under the content folder")->required();
  cmd->add_option("--object", options->object, "Path of the object, names separated by '/'")->required();
  cmd->add_option("--command", options->command, "Menu text of the command (\"Sum\", \"Sum2\", \"test\")")->required();
  cmd->add_option("--content", options->content, "Content folder")->capture_default_str();
  cmd->callback([options, &exitCode] { exitCode = RunComponent(*options); });
}
