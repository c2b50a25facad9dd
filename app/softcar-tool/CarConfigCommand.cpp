/*
 * Builds the car-config command tree, whose subcommands all parse into one shared Options object.
 * Except for determine-type, each runs through OnRun, which creates a Session, loads the
 * configuration file into it and hands both to the subcommand's lambda. The editing subcommands
 * then write the file back, but only if their lambda returned 0. Parts, connectors and connections
 * are named by zero-based position in their lists, as show prints them, so an index can mean
 * something else after an edit.
 */
#include "app/softcar-tool/CarConfigCommand.h"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "game/authoring/CarPartSystem.h"
#include "game/authoring/TrussLibrary.h"
#include "game/softbody/OvTruss.h"

namespace {

using ConnectorType = CarConnector::ConnectorType;

// The single table of type names, used to parse the "type" argument and the NAME=TYPE entries and
// to print types. A std::map iterates in key order, so show lists its counts as Ball, Fixed,
// Hinge, Slider, Spring, whatever the order here.
const std::map<std::string, ConnectorType> kTypes = {{"Hinge", ConnectorType::Hinge},
                                                     {"Fixed", ConnectorType::Fixed},
                                                     {"Spring", ConnectorType::Spring},
                                                     {"Ball", ConnectorType::Ball},
                                                     {"Slider", ConnectorType::Slider}};

// The table is keyed by name, so the reverse lookup scans the values. The returned pointer refers
// to the key inside the static table and stays valid; the loop must bind by reference, since a
// copied entry would leave it dangling. A type absent from the table prints as "?".
const char* TypeName(ConnectorType type) {
  for (const auto& [name, t] : kTypes) {
    if (t == type) return name.c_str();
  }
  return "?";
}

// fmt writes the shortest text that reads back as the same float, so 0.1f appears as 0.1 and not
// as the 0.100000 that %f would give.
std::string Vec(const glm::vec3& v) {
  return fmt::format("({}, {}, {})", v.x, v.y, v.z);
}

/// What the subcommands read from the command line.
struct Options {
  std::string config;
  std::string content = "content";
  std::string dataDir;
  std::string name;
  std::string truss;
  std::string pattern;
  // These three vectors need three elements each, because V reads indexes 0 to 2 without a check.
  // The defaults have three and the options that overwrite them accept exactly three values.
  std::vector<float> position{0, 0, 0};
  std::vector<float> rotation{0, 0, 0};
  std::vector<float> scale{1, 1, 1};
  std::vector<std::string> connectors;  // template entries NAME=TYPE
  // The default -1 is no valid index for any list, so the range checks would reject it if it ever
  // reached them.
  int part = -1;
  int connection = -1;
  // Holds the part index, then the connector index within that part: "2 0" is the first connector
  // of the third part.
  std::vector<int> from;  // part connector
  std::vector<int> to;
  float maxDistance = 1.0f;
  bool active = true;
  ConnectorType type = ConnectorType::Fixed;
  std::string out;
};

/// A loaded assembly: a runtime holding the component, over the given folders.
class Session {
 public:
  explicit Session(const Options& o)
      : runtime_(engine::RuntimeOptions{.contentRoot = o.content, .dataFolder = o.dataDir}),
        system(engine::GameObject::Create("CarParts").AddComponent<CarPartSystem>()),
        config_(o.config) {
    // With no --data-dir the truss library uses the application's persistent data folder, so
    // results can depend on the user's own trusses.
    const std::filesystem::path data =
        o.dataDir.empty() ? engine::Application::persistentDataPath() : std::filesystem::path(o.dataDir);
    system.trussLibrary = std::make_shared<TrussLibrary>(o.content, data);
  }

  // Any status other than Refused counts as loaded, so the operation goes on with whatever the
  // assembly then holds.
  bool Load() { return system.LoadCarConfiguration(config_) != CarConfigurationLoadStatus::Refused; }
  int Save(const std::string& path) {
    const CarConfigurationSaveResult result = system.SaveCarConfiguration(path);
    // Warnings come before the check of `saved`, so left-out connections are reported even when
    // the write fails. They do not change the exit status.
    for (const int i : result.leftOutConnections)
      engine::Log::Warning("{}: connection {} names a part outside the list and was left out", path, i);
    if (!result.saved) return 1;
    engine::Log::Info("Wrote {}: {} parts, {} connections", path, system.carParts.size(),
                      system.connections.size());
    return 0;
  }
  int Save() { return Save(config_); }

  // Logs the bad index and returns null, so callers only need to turn null into exit code 2. The
  // sign is tested before the cast to size_t, which would turn -1 into a huge number. With 3
  // parts, 0 to 2 are accepted.
  std::shared_ptr<CarPart> Part(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= system.carParts.size()) {
      engine::Log::Error("{}: no part {} ({} parts)", config_, index, system.carParts.size());
      return nullptr;
    }
    return system.carParts[static_cast<std::size_t>(index)];
  }
  // `ref` must have two elements, which the --from and --to options guarantee by expecting exactly
  // two values. A bad part index is logged by Part, a bad connector index here, so each failure
  // yields one message.
  std::shared_ptr<CarConnector> Connector(const std::vector<int>& ref) const {
    const std::shared_ptr<CarPart> part = Part(ref[0]);
    if (!part) return nullptr;
    if (ref[1] < 0 || static_cast<std::size_t>(ref[1]) >= part->connectors.size()) {
      engine::Log::Error("{}: part {} has no connector {} ({} connectors)", config_, ref[0], ref[1],
                         part->connectors.size());
      return nullptr;
    }
    return part->connectors[static_cast<std::size_t>(ref[1])];
  }
  // Returns null after logging the library's message; callers stop with exit code 2.
  std::shared_ptr<OvTruss> Truss(const std::string& path) {
    std::string error;
    std::shared_ptr<OvTruss> truss = system.trussLibrary->Load(path, error);
    if (!truss) engine::Log::Error("{}", error);
    return truss;
  }
  /// "part P connector C" of a connector in the list.
  std::string Where(const CarConnector& c) const {
    // Finds the connector by address, not by name, since several connectors may share a name. The
    // scan covers every connector of each part until it hits, which is fine for printing but not
    // for inner loops.
    for (std::size_t p = 0; p < system.carParts.size(); ++p) {
      const auto& list = system.carParts[p]->connectors;
      for (std::size_t k = 0; k < list.size(); ++k) {
        if (list[k].get() == &c) return fmt::format("part {} connector {}", p, k);
      }
    }
    return "outside the list";
  }
  void PrintConnector(const CarConnector& c) const {
    std::printf("%s \"%s\" node %d %s at %s%s\n", Where(c).c_str(), c.name.c_str(), c.nodeIndex,
                TypeName(c.type), Vec(c.GetWorldPosition()).c_str(), c.isActive ? "" : " (inactive)");
  }
  // Prints the whole assembly with the same zero-based indexes that --part, --from, --to and
  // --connection take, so its output can be used to write the next command.
  void Show() const {
    std::printf("%zu parts, %zu connections\n", system.carParts.size(), system.connections.size());
    for (std::size_t p = 0; p < system.carParts.size(); ++p) {
      const CarPart& part = *system.carParts[p];
      const std::string truss = part.truss ? system.trussLibrary->PathOf(*part.truss) : "none";
      std::printf("part %zu \"%s\" truss %s at %s%s, %zu connectors\n", p, part.name.c_str(), truss.c_str(),
                  Vec(part.position).c_str(), part.isActive ? "" : " (inactive)", part.connectors.size());
      for (const auto& c : part.connectors) PrintConnector(*c);
    }
    for (std::size_t i = 0; i < system.connections.size(); ++i) {
      // Both ends are dereferenced without a check, so each listed connection must have two
      // connectors. An end that belongs to no listed part is printed as "outside the list".
      const CarConnection& c = *system.connections[i];
      std::printf("connection %zu: %s - %s, distance %s%s\n", i, Where(*c.connector1).c_str(),
                  Where(*c.connector2).c_str(), fmt::format("{}", c.GetDistance()).c_str(),
                  c.isActive ? "" : " (inactive)");
    }
    // Counts come from GetConnectorsByType, so they can be lower than the number of connectors
    // printed above, where inactive ones appear too.
    for (const auto& [name, type] : kTypes)
      std::printf("%s connectors (active): %zu\n", name.c_str(), system.GetConnectorsByType(type).size());
  }

 private:
  // Must stay declared above `system`: members are initialised in declaration order, and the game
  // object that carries the component can only be created once the runtime exists. On destruction
  // the runtime goes after config_.
  engine::Runtime runtime_;

 public:
  CarPartSystem& system;

 private:
  std::string config_;
};

glm::vec3 V(const std::vector<float>& v) {
  return glm::vec3(v[0], v[1], v[2]);
}

// Registers a subcommand and, unless `needsConfig` is false, the three options a Session needs.
// CLI11 writes parsed values straight into `o`, so `o` must outlive parsing.
CLI::App* Sub(CLI::App& parent, Options& o, const char* name, const char* about, bool needsConfig = true) {
  CLI::App* cmd = parent.add_subcommand(name, about);
  if (needsConfig) {
    cmd->add_option("--config", o.config, "Car configuration file")->required();
    cmd->add_option("--content", o.content, "Content folder the truss paths are relative to")
        ->capture_default_str();
    cmd->add_option("--data-dir", o.dataDir, "Data folder (its trusses/ folder is searched second)");
  }
  return cmd;
}

/// Runs `op` on the loaded assembly; saves afterwards when `changes`. `op` returns an exit code.
template <class F>
void OnRun(CLI::App* cmd, const std::shared_ptr<Options>& options, int& exitCode, bool changes, F op) {
  // The callback runs after parsing, so the options are read here and not when the command is
  // registered. The captured pointer keeps them alive, while `exitCode` is held by reference and
  // must outlive the parse.
  cmd->callback([options, &exitCode, changes, op] {
    const Options& o = *options;
    // A new Session for each run: nothing carries over between commands except through the
    // configuration file.
    Session s(o);
    if (!s.Load()) {
      exitCode = 1;
      return;
    }
    exitCode = op(s, o);
    // A failed operation leaves the file on disk untouched. If the save itself fails, its 1
    // replaces the operation's 0.
    if (exitCode == 0 && changes) exitCode = s.Save();
  });
}

}  // namespace

void AddCarConfigCommand(CLI::App& app, int& exitCode) {
  // The options live as long as the callbacks that hold them, that is as long as `app`.
  const auto options = std::make_shared<Options>();
  Options& o = *options;
  CLI::App* root =
      app.add_subcommand("car-config", "Edit and query a car configuration file (car parts model)");
  // Exactly one subcommand per call is what lets them all share one Options object: --name fills
  // the same field for add-part and set-part-active, for instance.
  root->require_subcommand(1);
  const auto vec3 = [](CLI::App* cmd, const char* flag, std::vector<float>& v, const char* about) {
    cmd->add_option(flag, v, about)->expected(3)->capture_default_str();
  };
  const auto typeOption = [](CLI::App* cmd, ConnectorType& t) {
    // The transformer replaces the typed name with its enum value and rejects unknown names during
    // parsing, before any file is loaded. Case is ignored, so "hinge" and "Hinge" are equal here.
    cmd->add_option("type", t, "Hinge, Fixed, Spring, Ball or Slider")
        ->required()
        ->transform(CLI::CheckedTransformer(kTypes, CLI::ignore_case));
  };

  CLI::App* add =
      Sub(*root, o, "add-part", "AddCarPart: a part with connectors from its truss's named node sets");
  add->add_option("--name", o.name, "Part name")->required();
  add->add_option("--truss", o.truss, "Truss file, relative to the content folder");
  vec3(add, "--position", o.position, "Part origin x y z");
  OnRun(add, options, exitCode, true, [](Session& s, const Options& o) {
    std::shared_ptr<OvTruss> truss;
    // The truss is optional: without --truss the part is added with a null one. If a path was
    // given but does not load, the command stops before the assembly changes.
    if (!o.truss.empty() && !(truss = s.Truss(o.truss))) return 2;
    const auto part = s.system.AddCarPart(o.name, truss, V(o.position));
    // The new part is taken to be the last in the list, so its index is the size minus one: adding
    // to an assembly of 2 parts prints "part 2".
    std::printf("part %zu \"%s\": %zu connectors\n", s.system.carParts.size() - 1, part->name.c_str(),
                part->connectors.size());
    return 0;
  });

  CLI::App* create = Sub(*root, o, "create-connectors",
                         "CreateConnectorsFromNamedSets: add a part's named-set connectors again");
  create->add_option("--part", o.part, "Part index")->required();
  OnRun(create, options, exitCode, true, [](Session& s, const Options& o) {
    const auto part = s.Part(o.part);
    if (!part) return 2;
    s.system.CreateConnectorsFromNamedSets(part);
    std::printf("part %d: %zu connectors\n", o.part, part->connectors.size());
    return 0;
  });

  CLI::App* determine =
      Sub(*root, o, "determine-type", "DetermineConnectorType: the type a connector name gives", false);
  determine->add_option("name", o.name, "Connector or node-set name")->required();
  // Registered without OnRun because the function is static and needs neither a runtime nor a
  // configuration file; the type is worked out from the name alone.
  determine->callback([options, &exitCode] {
    std::printf("%s\n", TypeName(CarPartSystem::DetermineConnectorType(options->name)));
    exitCode = 0;
  });

  CLI::App* remove = Sub(*root, o, "remove-part", "RemoveCarPart: a part and the connections that name it");
  remove->add_option("--part", o.part, "Part index")->required();
  OnRun(remove, options, exitCode, true, [](Session& s, const Options& o) {
    const auto part = s.Part(o.part);
    if (!part) return 2;
    s.system.RemoveCarPart(part);
    return 0;
  });

  CLI::App* connect = Sub(*root, o, "connect", "ConnectParts: join two connectors (once, in either order)");
  connect->add_option("--from", o.from, "Part index and connector index")->expected(2)->required();
  connect->add_option("--to", o.to, "Part index and connector index")->expected(2)->required();
  OnRun(connect, options, exitCode, true, [](Session& s, const Options& o) {
    // Both references are resolved before either is tested, so one run reports mistakes in --from
    // and --to together.
    const auto a = s.Connector(o.from);
    const auto b = s.Connector(o.to);
    if (!a || !b) return 2;
    s.system.ConnectParts(a, b);
    return 0;
  });

  CLI::App* disconnect = Sub(*root, o, "disconnect", "DisconnectParts: remove a connection");
  disconnect->add_option("--connection", o.connection, "Connection index")->required();
  OnRun(disconnect, options, exitCode, true, [](Session& s, const Options& o) {
    // The index is checked here because Session has no lookup for connections; the negative test
    // must come before the cast, as in Part.
    if (o.connection < 0 || static_cast<std::size_t>(o.connection) >= s.system.connections.size()) {
      engine::Log::Error("no connection {} ({} connections)", o.connection, s.system.connections.size());
      return 2;
    }
    s.system.DisconnectParts(s.system.connections[static_cast<std::size_t>(o.connection)]);
    return 0;
  });

  CLI::App* nearest =
      Sub(*root, o, "find-nearest", "FindNearestConnector: the active connector nearest a point");
  vec3(nearest, "--position", o.position, "Point x y z");
  nearest->add_option("--max-distance", o.maxDistance, "Only connectors strictly closer than this")
      ->capture_default_str();
  OnRun(nearest, options, exitCode, false, [](Session& s, const Options& o) {
    const auto c = s.system.FindNearestConnector(V(o.position), o.maxDistance);
    if (c) {
      s.PrintConnector(*c);
    } else {
      // Finding nothing within the distance is a normal answer and still exits with 0, so a script
      // has to look at the output.
      std::printf("none\n");
    }
    return 0;
  });

  CLI::App* byType = Sub(*root, o, "connectors-by-type",
                         "GetConnectorsByType: the active connectors of active parts of a type");
  typeOption(byType, o.type);
  OnRun(byType, options, exitCode, false, [](Session& s, const Options& o) {
    for (const auto& c : s.system.GetConnectorsByType(o.type)) s.PrintConnector(*c);
    return 0;
  });

  CLI::App* byName =
      Sub(*root, o, "parts-by-name", "GetPartsByName: parts whose name contains a text (any case)");
  byName->add_option("pattern", o.pattern, "Text to look for")->required();
  OnRun(byName, options, exitCode, false, [](Session& s, const Options& o) {
    for (const auto& part : s.system.GetPartsByName(o.pattern)) std::printf("\"%s\"\n", part->name.c_str());
    return 0;
  });

  CLI::App* partActive =
      Sub(*root, o, "set-part-active", "SetPartActive: switch the first part of that exact name");
  partActive->add_option("--name", o.name, "Part name")->required();
  partActive->add_option("--active", o.active, "true or false")->required();
  OnRun(partActive, options, exitCode, true, [](Session& s, const Options& o) {
    s.system.SetPartActive(o.name, o.active);
    return 0;
  });

  CLI::App* connectorActive =
      Sub(*root, o, "set-connector-active", "SetConnectorActive: switch every connector of that exact name");
  connectorActive->add_option("--name", o.name, "Connector name")->required();
  connectorActive->add_option("--active", o.active, "true or false")->required();
  OnRun(connectorActive, options, exitCode, true, [](Session& s, const Options& o) {
    s.system.SetConnectorActive(o.name, o.active);
    return 0;
  });

  CLI::App* fromTemplate =
      Sub(*root, o, "create-from-template", "CreatePartFromTemplate: a part from a template's values");
  fromTemplate->add_option("--name", o.name, "Template (and part) name")->required();
  fromTemplate->add_option("--truss", o.truss, "Truss file, relative to the content folder")->required();
  vec3(fromTemplate, "--position", o.position, "Part origin x y z");
  vec3(fromTemplate, "--rotation", o.rotation, "Euler angles x y z, degrees");
  vec3(fromTemplate, "--scale", o.scale, "Scale x y z");
  fromTemplate->add_option("--connector", o.connectors,
                           "NAME=TYPE: a connector on the first node of that node set");
  OnRun(fromTemplate, options, exitCode, true, [](Session& s, const Options& o) {
    CarPartSystem::CarPartTemplate t;
    t.name = o.name;
    if (!(t.truss = s.Truss(o.truss))) return 2;
    t.defaultRotation = V(o.rotation);
    t.defaultScale = V(o.scale);
    // Each entry is split at its first '=': "DoorLeft=Hinge" gives the node set "DoorLeft" and the
    // type Hinge. The type must match the table's spelling exactly, case included, unlike the
    // "type" argument of connectors-by-type.
    for (const std::string& entry : o.connectors) {
      const auto eq = entry.find('=');
      // The npos test must come first: npos + 1 wraps to 0, so the whole entry would be looked up
      // and a bare "Hinge" would pass as a type with no name.
      const auto type = eq == std::string::npos ? kTypes.end() : kTypes.find(entry.substr(eq + 1));
      if (type == kTypes.end()) {
        engine::Log::Error("--connector {}: expected NAME=Hinge|Fixed|Spring|Ball|Slider", entry);
        return 2;
      }
      // The two lists run in parallel: name i belongs to type i, so both are always extended
      // together.
      t.connectorNames.push_back(entry.substr(0, eq));
      t.connectorTypes.push_back(type->second);
    }
    const auto part = s.system.CreatePartFromTemplate(t, V(o.position));
    std::printf("part %zu \"%s\": %zu connectors\n", s.system.carParts.size() - 1, part->name.c_str(),
                part->connectors.size());
    return 0;
  });

  CLI::App* save = Sub(*root, o, "save", "SaveCarConfiguration: write the loaded assembly to another file");
  save->add_option("--out", o.out, "File to write")->required();
  // Registered as not changing anything, because the lambda itself writes to --out; OnRun must not
  // write --config as well.
  OnRun(save, options, exitCode, false, [](Session& s, const Options& o) { return s.Save(o.out); });

  CLI::App* load = Sub(*root, o, "load", "LoadCarConfiguration: check that the file loads");
  // The check is the load in OnRun: a refused file exits with 1 before this lambda is reached, so
  // it only prints the sizes.
  OnRun(load, options, exitCode, false, [](Session& s, const Options&) {
    std::printf("%zu parts, %zu connections\n", s.system.carParts.size(), s.system.connections.size());
    return 0;
  });

  CLI::App* show =
      Sub(*root, o, "show", "Parts, connectors with world positions, connections with distances");
  OnRun(show, options, exitCode, false, [](Session& s, const Options&) {
    s.Show();
    return 0;
  });
}
