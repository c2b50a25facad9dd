// softcar-tool: authoring commands from the command line.
//
//   softcar-tool generate-lattice --out FILE [--type Sedan|SUV|Sports|Truck|Compact]
//       [--length-segments N] [--height-segments N] [--width-segments N]
//       [--mass M] [--stiffness S] [--damping D] [--elastic E] [--breaking B] [--stretching T]
//       [--no-outer-faces]
//   softcar-tool make-sample-mod --out DIR [--name TEXT]
//   softcar-tool car-config <operation> --config FILE ...   (see README.md beside this file)
//   softcar-tool top-view (--truss FILE... | --template PATH) --size WxH --out PNG
//   softcar-tool basic-frame --out FILE [--name NAME]
//   softcar-tool truss-check FILE [--report FILE]
//   softcar-tool run-command --document DOC --object PATH --command TEXT [--content DIR]
//
// generate-lattice runs the car-lattice generator (every value not given keeps the generator's
// default), adds collision faces on the lattice's top, bottom, front and back (the generator puts
// faces only on its constant-width planes) unless --no-outer-faces, and writes a truss file. The
// shipped demo car is made by scripts/make-content; see README.md beside this file for its values.
// make-sample-mod writes a map mod folder (a ground with a ramp) that the game lists as a mod map.
//
// Exit status: 0 done, 1 the generation or the write failed, 2 bad arguments.

#include <CLI/CLI.hpp>
#include <map>
#include <string>

#include "app/softcar-tool/BasicFrameCommand.h"
#include "app/softcar-tool/CarConfigCommand.h"
#include "app/softcar-tool/RunComponentCommand.h"
#include "app/softcar-tool/SampleModCommand.h"
#include "app/softcar-tool/TopViewCommand.h"
#include "app/softcar-tool/TrussCheckCommand.h"
#include "engine/core/Log.h"
#include "game/authoring/CarTemplateGenerator.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/TrussFile.h"

namespace {

using CarType = CarTemplateGenerator::CarType;

// The project's fixed step and the soft body's default stiffness multiplier: the link solver
// diverges once (stiffness x multiplier + damping) x step reaches 2.
constexpr float kFixedStep = 0.02f;
constexpr float kStiffnessModifier = 2.0f;

struct LatticeOptions {
  std::string out;
  CarType type = CarType::Sedan;
  bool noOuterFaces = false;
  CarTemplateGenerator generator;
};

void AddLatticeCommand(CLI::App& app, LatticeOptions& o) {
  CLI::App* cmd =
      app.add_subcommand("generate-lattice", "Generate a car lattice and write it as a truss file");
  CarTemplateGenerator& g = o.generator;
  const std::map<std::string, CarType> types = {{"Sedan", CarType::Sedan},
                                                {"SUV", CarType::SUV},
                                                {"Sports", CarType::Sports},
                                                {"Truck", CarType::Truck},
                                                {"Compact", CarType::Compact}};
  cmd->add_option("--out", o.out, "Truss file to write (e.g. content/trusses/democar.truss.json)")
      ->required();
  cmd->add_option("--type", o.type, "Car type, sets the dimensions")
      ->transform(CLI::CheckedTransformer(types, CLI::ignore_case))
      ->default_str("Sedan");
  cmd->add_option("--length-segments", g.lengthSegments, "Cells along the length (x)")->capture_default_str();
  cmd->add_option("--height-segments", g.heightSegments, "Cells along the height (y)")->capture_default_str();
  cmd->add_option("--width-segments", g.widthSegments, "Cells along the width (z)")->capture_default_str();
  cmd->add_option("--mass", g.defaultNodeMass, "Mass of every node, kg")->capture_default_str();
  cmd->add_option("--stiffness", g.defaultLinkStiffness, "Link stiffness (before the body's multiplier 2)")
      ->capture_default_str();
  cmd->add_option("--damping", g.defaultLinkDamping, "Link damping")->capture_default_str();
  cmd->add_option("--elastic", g.defaultLinkElastic, "Plastic threshold of every link, metres")
      ->capture_default_str();
  cmd->add_option("--breaking", g.defaultLinkBreaking, "Breaking value of every link (tool data)")
      ->capture_default_str();
  cmd->add_option("--stretching", g.defaultLinkStretching, "Stretching value of every link (tool data)")
      ->capture_default_str();
  cmd->add_flag("--no-outer-faces", o.noOuterFaces, "Keep only the generator's own faces");
}

int RunLattice(LatticeOptions& o) {
  CarTemplateGenerator& g = o.generator;
  OvTruss truss;
  truss.SetName(std::filesystem::path(o.out).filename().string());
  g.GenerateCarTemplate(&truss, o.type);
  if (truss.nodeCount() == 0) return 1;  // refused; the generator logged why
  if (!o.noOuterFaces && !g.AddOuterFaces(truss)) return 1;

  const float solverStep = (g.defaultLinkStiffness * kStiffnessModifier + g.defaultLinkDamping) * kFixedStep;
  if (solverStep >= 2.0f) {
    engine::Log::Warning(
        "(stiffness {} x {} + damping {}) x step {} = {}: the link solver diverges at 2 or more",
        g.defaultLinkStiffness, kStiffnessModifier, g.defaultLinkDamping, kFixedStep, solverStep);
  }
  if (!SaveTrussFile(truss, o.out)) return 1;
  float totalMass = 0.0f;
  for (const float m : truss.nodeMass) totalMass += m;
  engine::Log::Info("Wrote {}: {} nodes ({} kg), {} links, {} faces", o.out, truss.nodeCount(), totalMass,
                    truss.linkCount(), truss.faceCount());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"softcar-tool: authoring commands for the soft-body car sandbox"};
  app.require_subcommand(1);
  LatticeOptions lattice;
  AddLatticeCommand(app, lattice);
  SampleModOptions sampleMod;
  AddSampleModCommand(app, sampleMod);
  int commandExit = -1;  // set by the commands that run from their own callbacks
  AddCarConfigCommand(app, commandExit);
  AddTopViewCommand(app, commandExit);
  AddBasicFrameCommand(app, commandExit);
  AddTrussCheckCommand(app, commandExit);
  AddRunComponentCommand(app, commandExit);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    return app.exit(e) == 0 ? 0 : 2;  // help and version exit 0
  }
  if (commandExit >= 0) return commandExit;
  if (app.got_subcommand("generate-lattice")) return RunLattice(lattice);
  if (app.got_subcommand("make-sample-mod")) return RunSampleMod(sampleMod);
  return 2;
}
