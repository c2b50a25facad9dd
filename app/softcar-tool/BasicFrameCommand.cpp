/*
 * Builds the basic car frame on a fresh truss inside a temporary runtime, saves it to the
 * requested path, and passes the result to the caller's exit code.
 */
#include "app/softcar-tool/BasicFrameCommand.h"

#include <CLI/CLI.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/authoring/CarEdit.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/TrussFile.h"

namespace {

struct BasicFrameOptions {
  std::string out;
  std::string name;
};

int RunBasicFrame(const BasicFrameOptions& o) {
  engine::Runtime runtime;
  auto truss = OvTruss::CreateAsset();
  // Without --name the truss takes the last path component, extension included: "cars/frame.json"
  // gives "frame.json".
  truss->SetName(o.name.empty() ? std::filesystem::path(o.out).filename().string() : o.name);
  CarEdit& edit = engine::GameObject::Create("Editor").AddComponent<CarEdit>();
  // CreateBasicCarFrame takes no truss argument, so the target has to be set on the component
  // first.
  edit.currentTruss = truss;
  edit.CreateBasicCarFrame();
  if (!SaveTrussFile(*truss, o.out)) return 1;
  engine::Log::Info("Wrote {}: {} nodes, {} links", o.out, truss->nodeCount(), truss->linkCount());
  return 0;
}

}  // namespace

void AddBasicFrameCommand(CLI::App& app, int& exitCode) {
  auto options = std::make_shared<BasicFrameOptions>();
  CLI::App* cmd = app.add_subcommand("basic-frame", "Write the truss editor's basic car frame as a truss file");
  cmd->add_option("--out", options->out, "Truss file to write")->required();
  cmd->add_option("--name", options->name, "Name of the truss (default: the file name)");
  // The lambda shares ownership of the options, which therefore outlive this function.
  cmd->callback([options, &exitCode] { exitCode = RunBasicFrame(*options); });
}
