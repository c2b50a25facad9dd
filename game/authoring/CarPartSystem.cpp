/*
 * Keeps the list of car parts and the connections between their connectors. Parts enter either
 * directly, with connectors derived from the truss's named node sets, or from a template that
 * lists its connectors explicitly. Lookups walk the parts and their connectors in list order.
 * Removing a part also removes its connections, and loading replaces both lists together, so that
 * connections keep referring to parts in the list. Saving and loading share a truss library that
 * is obtained on first use.
 */
#include "game/authoring/CarPartSystem.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/FileIo.h"
#include "game/authoring/TrussLibrary.h"
#include "game/softbody/OvTruss.h"

namespace {

std::string Lower(std::string text) {
  // The cast to unsigned char is required: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII text.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Matches anywhere inside the text and is case-sensitive, so the words must be lower case to match
// the result of Lower.
bool ContainsAny(const std::string& text, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(),
                     [&](const char* w) { return text.find(w) != std::string::npos; });
}

// Compares by pointer identity. An item that is not in the list is ignored.
template <class T>
void EraseFirst(std::vector<std::shared_ptr<T>>& list, const std::shared_ptr<T>& item) {
  const auto it = std::find(list.begin(), list.end(), item);
  if (it != list.end()) list.erase(it);
}

}  // namespace

CarPartSystem::CarPartSystem() = default;
CarPartSystem::~CarPartSystem() = default;

std::shared_ptr<CarPart> CarPartSystem::AddCarPart(const std::string& partName,
                                                   std::shared_ptr<OvTruss> truss,
                                                   const glm::vec3& position) {
  auto part = std::make_shared<CarPart>(partName, std::move(truss));
  part->position = position;
  // The part must already be held by a shared_ptr here, as each connector is given a reference
  // back to it. With a null truss the part is still added, but without connectors.
  CreateConnectorsFromNamedSets(part);
  carParts.push_back(part);
  return part;
}

// Makes one connector per valid node of each set, all sharing the set's name and type. A set
// "door_l" with indices 4, 9 and 40 on a truss of 16 nodes gives two Hinge connectors, at nodes 4
// and 9. It appends, so a second call on the same part would duplicate them.
void CarPartSystem::CreateConnectorsFromNamedSets(const std::shared_ptr<CarPart>& part) {
  if (!part || !part->truss || part->truss->nodesSet.empty()) return;
  const OvTruss& truss = *part->truss;
  for (const OvTruss::NamedSet& set : truss.nodesSet) {
    if (set.indices.empty()) continue;
    const ConnectorType type = DetermineConnectorType(set.name);
    for (const int index : set.indices) {
      // Negative indices are no node either; they are skipped like those past the end.
      if (index < 0 || index >= truss.nodeCount()) continue;
      part->connectors.push_back(std::make_shared<CarConnector>(set.name, part, index, type));
    }
  }
}

// The first matching group decides, so the order of the tests is part of the rule. "Wheel_Frame"
// becomes Spring because "wheel" is tested before "frame", and "window_frame" becomes Fixed
// because "frame" is tested before "window". Names that match nothing are Fixed.
CarPartSystem::ConnectorType CarPartSystem::DetermineConnectorType(const std::string& connectorName) {
  const std::string name = Lower(connectorName);
  if (ContainsAny(name, {"door", "hood", "trunk"})) return ConnectorType::Hinge;
  if (ContainsAny(name, {"wheel", "suspension"})) return ConnectorType::Spring;
  if (ContainsAny(name, {"body", "frame"})) return ConnectorType::Fixed;
  if (ContainsAny(name, {"ball", "joint"})) return ConnectorType::Ball;
  if (ContainsAny(name, {"slider", "window"})) return ConnectorType::Slider;
  return ConnectorType::Fixed;
}

void CarPartSystem::RemoveCarPart(const std::shared_ptr<CarPart>& part) {
  // Connections hold the part as well, so leaving them would keep a removed part referenced.
  std::erase_if(connections, [&](const std::shared_ptr<CarConnection>& c) {
    return c->part1 == part || c->part2 == part;
  });
  EraseFirst(carParts, part);
}

// The pair has no direction: connecting B to A after A to B changes nothing.
void CarPartSystem::ConnectParts(const std::shared_ptr<CarConnector>& connector1,
                                 const std::shared_ptr<CarConnector>& connector2) {
  for (const auto& c : connections) {
    if ((c->connector1 == connector1 && c->connector2 == connector2) ||
        (c->connector1 == connector2 && c->connector2 == connector1)) {
      return;
    }
  }
  connections.push_back(std::make_shared<CarConnection>(connector1, connector2));
}

void CarPartSystem::DisconnectParts(const std::shared_ptr<CarConnection>& connection) {
  EraseFirst(connections, connection);
}

// `best` starts at the limit and the test is strict, so a connector exactly `maxDistance` away is
// not found, and of two equally near ones the first in list order wins. Returns null when none
// qualifies. Inactive parts hide all their connectors.
std::shared_ptr<CarConnector> CarPartSystem::FindNearestConnector(const glm::vec3& position,
                                                                  float maxDistance) const {
  float best = maxDistance;
  std::shared_ptr<CarConnector> result;
  for (const auto& part : carParts) {
    if (!part->isActive) continue;
    for (const auto& connector : part->connectors) {
      if (!connector->isActive) continue;
      const float d = glm::distance(position, connector->GetWorldPosition());
      if (d < best) {
        best = d;
        result = connector;
      }
    }
  }
  return result;
}

std::vector<std::shared_ptr<CarConnector>> CarPartSystem::GetConnectorsByType(ConnectorType type) const {
  std::vector<std::shared_ptr<CarConnector>> out;
  for (const auto& part : carParts) {
    if (!part->isActive) continue;
    for (const auto& connector : part->connectors) {
      if (connector->isActive && connector->type == type) out.push_back(connector);
    }
  }
  return out;
}

// Finds the pattern anywhere in the name, ignoring case. An empty pattern matches every part, and
// inactive parts are included.
std::vector<std::shared_ptr<CarPart>> CarPartSystem::GetPartsByName(const std::string& namePattern) const {
  const std::string pattern = Lower(namePattern);
  std::vector<std::shared_ptr<CarPart>> out;
  for (const auto& part : carParts) {
    if (Lower(part->name).find(pattern) != std::string::npos) out.push_back(part);
  }
  return out;
}

// Changes the first part whose name matches exactly, case included; further parts of the same name
// keep their state.
void CarPartSystem::SetPartActive(const std::string& partName, bool active) {
  for (const auto& part : carParts) {
    if (part->name == partName) {
      part->isActive = active;
      return;
    }
  }
}

// Does not stop at the first match, because the connectors made from one node set share its name
// and are switched together.
void CarPartSystem::SetConnectorActive(const std::string& connectorName, bool active) {
  for (const auto& part : carParts) {
    for (const auto& connector : part->connectors) {
      if (connector->name == connectorName) connector->isActive = active;
    }
  }
}

// Returns null and adds nothing when the template has no truss.
std::shared_ptr<CarPart> CarPartSystem::CreatePartFromTemplate(const CarPartTemplate& t,
                                                               const glm::vec3& position) {
  if (!t.truss) return nullptr;
  auto part = std::make_shared<CarPart>(t.name, t.truss);
  part->position = position;
  constexpr float kDegToRad = 0.017453292f;
  // The template gives degrees while angleAxis takes radians: 90 becomes about 1.5708.
  const glm::vec3 r = t.defaultRotation * kDegToRad;
  const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
  const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
  const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
  // The rightmost factor acts first: z, then x, then y. With a rotation of (90, 90, 0) the vector
  // (0, 0, 1) turns to (0, -1, 0) about x and stays there about y; the reverse order would give
  // (1, 0, 0).
  part->rotation = qy * qx * qz;
  part->scale = t.defaultScale;
  // Names and types are paired by position and surplus entries are ignored: three names with two
  // types give at most two connectors.
  const std::size_t n = std::min(t.connectorNames.size(), t.connectorTypes.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Unlike CreateConnectorsFromNamedSets, this uses just the first node of a set. A name with no
    // set, or an empty one, is skipped.
    const std::vector<int>* set = t.truss->FindNodeSet(t.connectorNames[i]);
    if (!set || set->empty()) continue;
    part->connectors.push_back(
        std::make_shared<CarConnector>(t.connectorNames[i], part, set->front(), t.connectorTypes[i]));
  }
  carParts.push_back(part);
  return part;
}

// Obtains the library on first use and keeps it. The const_cast lets the const save method fill
// the member, which means a CarPartSystem object must not itself be declared const.
TrussLibrary& CarPartSystem::Library() const {
  if (!trussLibrary) const_cast<CarPartSystem*>(this)->trussLibrary = TrussLibrary::ForCurrentRuntime();
  return *trussLibrary;
}

CarConfigurationSaveResult CarPartSystem::SaveCarConfiguration(const std::string& path) const {
  CarConfigurationSaveResult result;
  // The whole text is built before the file is touched, so a formatting error leaves an existing
  // file as it was.
  const std::string text = FormatCarConfiguration(carParts, connections, Library(), result);
  if (!result.error.empty()) {
    result.error = path + ": not saved: " + result.error;
    engine::Log::Error("{}", result.error);
    return result;
  }
  // An error_code converts to true when it holds an error, so this branch is the failure path.
  if (const std::error_code ec = engine::file_io::WriteFileAtomic(path, text)) {
    result.error = path + ": not saved: " + ec.message();
    engine::Log::Error("{}", result.error);
    return result;
  }
  result.saved = true;
  return result;
}

CarConfigurationLoadStatus CarPartSystem::LoadCarConfiguration(const std::string& path) {
  std::error_code ec;
  // The overload with an error code does not throw; if the check itself fails, it returns false
  // and the result is Missing.
  if (!std::filesystem::exists(path, ec)) return CarConfigurationLoadStatus::Missing;
  std::string text;
  std::string fault;
  CarConfiguration read;
  if (const std::error_code readError = engine::file_io::ReadFile(path, text)) {
    fault = "cannot be read: " + readError.message();
  } else if (ParseCarConfiguration(text, Library(), read, fault)) {
    carParts = std::move(read.parts);
    connections = std::move(read.connections);
    return CarConfigurationLoadStatus::Loaded;
  }
  engine::Log::Error("{}: car configuration refused: {}", path, fault);
  return CarConfigurationLoadStatus::Refused;
}
