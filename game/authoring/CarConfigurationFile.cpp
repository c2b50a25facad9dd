/*
 * Turns lists of car parts and connections into JSON text and back, with the pointers between them
 * written as indices. Writing walks the parts first and numbers each part and connector by
 * address, then looks those numbers up for the connections. Reading keeps the same order, because
 * connections are resolved against the finished part list. A fault travels up as a false return
 * plus one text in a string that the nested readers share.
 */
#include "game/authoring/CarConfigurationFile.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "game/authoring/CarConnection.h"
#include "game/authoring/CarConnector.h"
#include "game/authoring/CarPart.h"
#include "game/authoring/TrussLibrary.h"

namespace {

using Json = nlohmann::ordered_json;
using ConnectorType = CarConnector::ConnectorType;

// ---- writing ----

struct Writer {
  // Cleared by a non-finite float and never set again, so a single test after both lists are built
  // covers each number written.
  bool finite = true;

  // nlohmann prints a non-finite number as null, which Reader::Float would refuse, so the flag
  // lets the caller drop the text. Widening a float to double is exact, so the value itself is not
  // changed here.
  Json Number(float v) {
    if (!std::isfinite(v)) finite = false;
    return Json(static_cast<double>(v));
  }
  // nlohmann turns a braced list of pairs that each start with a string into an object, not an
  // array.
  Json Vec3(const glm::vec3& v) { return Json{{"x", Number(v.x)}, {"y", Number(v.y)}, {"z", Number(v.z)}}; }
  Json Quat(const glm::quat& q) {
    return Json{{"x", Number(q.x)}, {"y", Number(q.y)}, {"z", Number(q.z)}, {"w", Number(q.w)}};
  }
  Json Colour(const engine::Color& c) {
    return Json{{"r", Number(c.r)}, {"g", Number(c.g)}, {"b", Number(c.b)}, {"a", Number(c.a)}};
  }
};

// ---- reading ----

/// Reads members of one object, with a location for fault texts.
class Reader {
 public:
  // Keeps references to the object and the fault string, so both must outlive the reader.
  Reader(const Json& object, std::string where, std::string& fault)
      : object_(object), where_(std::move(where)), fault_(fault) {}

  const Json* Member(const char* key) const {
    const auto it = object_.find(key);
    return it == object_.end() ? nullptr : &*it;
  }
  std::string At(const char* key) const { return where_ + "." + key; }
  // A text already in the string wins, so callers start with an empty one. Returning false lets a
  // check report and leave in one statement.
  bool Fail(const std::string& text) const {
    if (fault_.empty()) fault_ = text;
    return false;
  }

  // A missing member counts as success and leaves `out` as it was, which is how constructor
  // defaults survive in a partial file. The other typed readers follow the same rule.
  bool Float(const char* key, float& out) const {
    const Json* v = Member(key);
    if (!v) return true;
    if (!v->is_number()) return Fail(At(key) + ": not a number");
    const double d = v->get<double>();
    // Tested before the cast, since converting a double beyond the float range is undefined: 1e39
    // is refused, while 1e-50 passes and becomes 0.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max())
      return Fail(At(key) + ": out of the range of a 32-bit float");
    out = static_cast<float>(d);
    return true;
  }
  bool Bool(const char* key, bool& out) const {
    const Json* v = Member(key);
    if (!v) return true;
    if (!v->is_boolean()) return Fail(At(key) + ": not true or false");
    out = v->get<bool>();
    return true;
  }
  bool String(const char* key, std::string& out) const {
    const Json* v = Member(key);
    if (!v) return true;
    if (!v->is_string()) return Fail(At(key) + ": not a string");
    out = v->get<std::string>();
    return true;
  }
  /// An integer member; `present` tells whether it was there.
  bool Int(const char* key, int& out, bool* present = nullptr) const {
    const Json* v = Member(key);
    if (present) *present = v != nullptr;
    if (!v) return true;
    if (!v->is_number_integer()) return Fail(At(key) + ": not an integer");
    const auto i = v->get<std::int64_t>();
    // Numbers above the signed 64-bit range are stored unsigned and wrap in the signed read above,
    // 18446744073709551615 to -1, so the unsigned value needs its own test.
    if (v->is_number_unsigned() &&
        v->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
      return Fail(At(key) + ": out of the range of a 32-bit integer");
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
      return Fail(At(key) + ": out of the range of a 32-bit integer");
    out = static_cast<int>(i);
    return true;
  }
  /// An object member read by `read(Reader&)`.
  template <class F>
  bool Object(const char* key, F&& read) const {
    const Json* v = Member(key);
    if (!v) return true;
    if (!v->is_object()) return Fail(At(key) + ": not an object");
    // The inner reader extends the location and shares the fault string, so a bad component is
    // reported as, for example, parts[0].position.x.
    Reader inner(*v, At(key), fault_);
    return read(inner);
  }
  // Components are optional one by one: {"x": 2} read over (1, 1, 1) gives (2, 1, 1).
  bool Vec3(const char* key, glm::vec3& out) const {
    return Object(
        key, [&](Reader& r) { return r.Float("x", out.x) && r.Float("y", out.y) && r.Float("z", out.z); });
  }
  bool Quat(const char* key, glm::quat& out) const {
    return Object(key, [&](Reader& r) {
      return r.Float("x", out.x) && r.Float("y", out.y) && r.Float("z", out.z) && r.Float("w", out.w);
    });
  }
  bool Colour(const char* key, engine::Color& out) const {
    return Object(key, [&](Reader& r) {
      return r.Float("r", out.r) && r.Float("g", out.g) && r.Float("b", out.b) && r.Float("a", out.a);
    });
  }
  // Lets ReadConnectorRef open a nested reader that reports into the same string.
  std::string& fault() const { return fault_; }

 private:
  const Json& object_;
  std::string where_;
  std::string& fault_;
};

std::string Index(const std::string& where, std::size_t i) {
  return where + "[" + std::to_string(i) + "]";
}

// `partIndex` is the part's place in the list, against which each connector's "parentPart" is
// checked. The part is built in a local pointer and reaches `out` only when everything in it was
// read.
bool ReadPart(const Json& j, const std::string& where, int partIndex, TrussLibrary& library,
              std::shared_ptr<CarPart>& out, std::string& fault) {
  if (!j.is_object()) {
    fault = where + ": not an object";
    return false;
  }
  const Reader r(j, where, fault);
  auto part = std::make_shared<CarPart>(std::string(), nullptr);
  if (!r.String("name", part->name)) return false;
  // A missing member and an explicit null both mean no truss; the writer uses null.
  if (const Json* t = r.Member("truss"); t && !t->is_null()) {
    if (!t->is_string()) return r.Fail(r.At("truss") + ": not a path or null");
    // Collected apart from `fault` so that the member's location can be put in front of it.
    std::string error;
    part->truss = library.Load(t->get<std::string>(), error);
    if (!part->truss) return r.Fail(r.At("truss") + ": " + error);
  }
  if (!r.Vec3("position", part->position) || !r.Quat("rotation", part->rotation) ||
      !r.Vec3("scale", part->scale) || !r.Bool("isActive", part->isActive)) {
    return false;
  }
  if (const Json* list = r.Member("connectors")) {
    if (!list->is_array()) return r.Fail(r.At("connectors") + ": not an array");
    for (std::size_t i = 0; i < list->size(); ++i) {
      const Json& cj = (*list)[i];
      const std::string at = Index(r.At("connectors"), i);
      if (!cj.is_object()) return r.Fail(at + ": not an object");
      const Reader c(cj, at, fault);
      // The connector must know its part from the start: the CarConnection constructor later locks
      // this parentPart to find part1 and part2.
      auto connector = std::make_shared<CarConnector>(std::string(), part, 0, ConnectorType::Hinge);
      // Starts as the holding part, so a file without "parentPart" passes the comparison below,
      // while a connector copied from another part with its old index is refused.
      int parent = partIndex;
      int type = 0;
      if (!c.String("name", connector->name) || !c.Int("parentPart", parent) ||
          !c.Int("nodeIndex", connector->nodeIndex) || !c.Vec3("localPosition", connector->localPosition) ||
          !c.Vec3("localRotation", connector->localRotation) || !c.Int("type", type) ||
          !c.Float("strength", connector->strength) || !c.Bool("isActive", connector->isActive)) {
        return false;
      }
      if (parent != partIndex) {
        return c.Fail(c.At("parentPart") + ": " + std::to_string(parent) + " is not the part holding it (" +
                      std::to_string(partIndex) + ")");
      }
      // Checked before the cast so that no other value reaches the enum. "nodeIndex" is taken as
      // read; GetWorldPosition returns the origin for one outside the truss.
      if (type < 0 || type > 4)
        return c.Fail(c.At("type") + ": " + std::to_string(type) + " is not a connector type (0 to 4)");
      connector->type = static_cast<ConnectorType>(type);
      part->connectors.push_back(std::move(connector));
    }
  }
  if (!r.Float("mass", part->mass) || !r.Bool("isBreakable", part->isBreakable) ||
      !r.Float("breakForce", part->breakForce) || !r.Colour("partColor", part->partColor) ||
      !r.Bool("showConnectors", part->showConnectors)) {
    return false;
  }
  out = std::move(part);
  return true;
}

/// A connector reference {"part": i, "connector": j} resolved into `parts`.
bool ReadConnectorRef(const Reader& r, const char* key, const std::vector<std::shared_ptr<CarPart>>& parts,
                      std::shared_ptr<CarConnector>& out, int& partIndex) {
  const Json* v = r.Member(key);
  if (!v) return r.Fail(r.At(key) + ": missing");
  if (!v->is_object()) return r.Fail(r.At(key) + ": not a reference {\"part\": i, \"connector\": j}");
  const Reader ref(*v, r.At(key), r.fault());
  // Int accepts a missing member, so presence is tracked separately. Without these flags {"part":
  // 1} would quietly mean connector 0 of part 1.
  bool hasPart = false;
  bool hasConnector = false;
  int connector = 0;
  if (!ref.Int("part", partIndex, &hasPart) || !ref.Int("connector", connector, &hasConnector)) return false;
  if (!hasPart || !hasConnector) return r.Fail(r.At(key) + ": needs both \"part\" and \"connector\"");
  // With 2 parts, 0 and 1 pass and 2 is refused. This must come before the part is looked up, as
  // the connector's range depends on that part.
  if (partIndex < 0 || static_cast<std::size_t>(partIndex) >= parts.size())
    return r.Fail(ref.At("part") + ": " + std::to_string(partIndex) + " is not a part index (" +
                  std::to_string(parts.size()) + " parts)");
  const CarPart& part = *parts[static_cast<std::size_t>(partIndex)];
  if (connector < 0 || static_cast<std::size_t>(connector) >= part.connectors.size())
    return r.Fail(ref.At("connector") + ": " + std::to_string(connector) + " is not a connector of part " +
                  std::to_string(partIndex) + " (" + std::to_string(part.connectors.size()) + " connectors)");
  out = part.connectors[static_cast<std::size_t>(connector)];
  return true;
}

/// A part reference that must name the part holding the connection's connector.
bool ReadPartRef(const Reader& r, const char* key, int holder) {
  // Starting from the holder lets a missing member pass. The value is only compared, not stored,
  // because the connection takes its parts from its connectors.
  int index = holder;
  if (!r.Int(key, index)) return false;
  if (index != holder)
    return r.Fail(r.At(key) + ": " + std::to_string(index) + " is not the part holding its connector (" +
                  std::to_string(holder) + ")");
  return true;
}

bool ReadConnection(const Json& j, const std::string& where,
                    const std::vector<std::shared_ptr<CarPart>>& parts, std::shared_ptr<CarConnection>& out,
                    std::string& fault) {
  if (!j.is_object()) {
    fault = where + ": not an object";
    return false;
  }
  const Reader r(j, where, fault);
  std::shared_ptr<CarConnector> c1;
  std::shared_ptr<CarConnector> c2;
  int p1 = 0;
  int p2 = 0;
  // The order matters: the two ReadConnectorRef calls fill p1 and p2, which ReadPartRef then
  // compares with, and || stops at the first failure.
  if (!ReadConnectorRef(r, "connector1", parts, c1, p1) ||
      !ReadConnectorRef(r, "connector2", parts, c2, p2) || !ReadPartRef(r, "part1", p1) ||
      !ReadPartRef(r, "part2", p2)) {
    return false;
  }
  // The constructor can lock each connector's parentPart because `parts` still owns the parts.
  auto connection = std::make_shared<CarConnection>(c1, c2);
  if (!r.Bool("isActive", connection->isActive) || !r.Float("strength", connection->strength)) return false;
  out = std::move(connection);
  return true;
}

}  // namespace

// Expects a fresh `result`: indices are appended and an old error is not cleared. It does not set
// `saved`. List entries and each part's connectors must not be null, as they are dereferenced
// untested.
std::string FormatCarConfiguration(const std::vector<std::shared_ptr<CarPart>>& parts,
                                   const std::vector<std::shared_ptr<CarConnection>>& connections,
                                   const TrussLibrary& library, CarConfigurationSaveResult& result) {
  Writer w;
  // Keyed by address, so parts or connectors with equal names stay distinct.
  std::map<const CarPart*, int> partIndex;
  std::map<const CarConnector*, std::pair<int, int>> connectorIndex;
  Json partsJson = Json::array();
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const CarPart& part = *parts[i];
    const int pi = static_cast<int>(i);
    // emplace keeps the first index when the same object is listed twice, so references lead to
    // its first place in the file.
    partIndex.emplace(&part, pi);
    Json truss = nullptr;
    if (part.truss) {
      std::string path = library.PathOf(*part.truss);
      if (path.empty()) {
        result.error =
            "part " + std::to_string(i) + " \"" + part.name + "\": its truss has no file path to refer to";
        return {};
      }
      truss = std::move(path);
    }
    Json connectorsJson = Json::array();
    for (std::size_t k = 0; k < part.connectors.size(); ++k) {
      const CarConnector& c = *part.connectors[k];
      connectorIndex.emplace(&c, std::make_pair(pi, static_cast<int>(k)));
      // "parentPart" comes from the part being walked, not from the connector's own pointer, so it
      // matches what ReadPart demands.
      connectorsJson.push_back(Json{{"name", c.name},
                                    {"parentPart", pi},
                                    {"nodeIndex", c.nodeIndex},
                                    {"localPosition", w.Vec3(c.localPosition)},
                                    {"localRotation", w.Vec3(c.localRotation)},
                                    {"type", static_cast<int>(c.type)},
                                    {"strength", w.Number(c.strength)},
                                    {"isActive", c.isActive}});
    }
    partsJson.push_back(Json{{"name", part.name},
                             {"truss", std::move(truss)},
                             {"position", w.Vec3(part.position)},
                             {"rotation", w.Quat(part.rotation)},
                             {"scale", w.Vec3(part.scale)},
                             {"isActive", part.isActive},
                             {"connectors", std::move(connectorsJson)},
                             {"mass", w.Number(part.mass)},
                             {"isBreakable", part.isBreakable},
                             {"breakForce", w.Number(part.breakForce)},
                             {"partColor", w.Colour(part.partColor)},
                             {"showConnectors", part.showConnectors}});
  }
  Json connectionsJson = Json::array();
  for (std::size_t i = 0; i < connections.size(); ++i) {
    const CarConnection& c = *connections[i];
    const auto c1 = connectorIndex.find(c.connector1.get());
    const auto c2 = connectorIndex.find(c.connector2.get());
    const auto p1 = partIndex.find(c.part1.get());
    const auto p2 = partIndex.find(c.part2.get());
    // A null pointer is not found in the maps either, so it also leaves the connection out. The
    // last two tests drop a connection whose part is not the one its connector was listed under,
    // such as connector1 at part 0 with part1 at index 1, because ReadPartRef would refuse the
    // whole file over it.
    if (c1 == connectorIndex.end() || c2 == connectorIndex.end() || p1 == partIndex.end() ||
        p2 == partIndex.end() || p1->second != c1->second.first || p2->second != c2->second.first) {
      // This is the index in the caller's list. If entry 1 of 3 is left out, entries 0 and 1 of
      // the file are the caller's 0 and 2.
      result.leftOutConnections.push_back(static_cast<int>(i));
      continue;
    }
    connectionsJson.push_back(
        Json{{"connector1", Json{{"part", c1->second.first}, {"connector", c1->second.second}}},
             {"connector2", Json{{"part", c2->second.first}, {"connector", c2->second.second}}},
             {"part1", p1->second},
             {"part2", p2->second},
             {"isActive", c.isActive},
             {"strength", w.Number(c.strength)}});
  }
  // Connections left out above never pass through the Writer, so a non-finite strength in one of
  // them does not stop the save.
  if (!w.finite) {
    result.error = "a value is not a finite number";
    return {};
  }
  // ordered_json keeps members in insertion order, so the text follows the order in which they are
  // listed above.
  const Json root{{"parts", std::move(partsJson)}, {"connections", std::move(connectionsJson)}};
  return root.dump(2) + "\n";
}

bool ParseCarConfiguration(std::string_view text, TrussLibrary& library, CarConfiguration& out,
                           std::string& fault) {
  Json root;
  // Besides bad syntax this catches numbers too large for a double, such as 1e400. The readers
  // test a value's type before converting it, so they run outside the try block.
  try {
    root = Json::parse(text);
  } catch (const Json::exception& e) {
    fault = std::string("not JSON: ") + e.what();
    return false;
  }
  if (!root.is_object()) {
    fault = "the document is not an object";
    return false;
  }
  CarConfiguration read;
  // Both lists are optional, so {} loads as an empty configuration, but a null in place of a list
  // is refused. Without parts, any connection entry fails, as no part index is in range.
  if (const auto it = root.find("parts"); it != root.end()) {
    if (!it->is_array()) {
      fault = "parts: not an array";
      return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      std::shared_ptr<CarPart> part;
      if (!ReadPart((*it)[i], Index("parts", i), static_cast<int>(i), library, part, fault)) return false;
      // Appending in file order keeps list positions equal to the indices that the connections
      // use.
      read.parts.push_back(std::move(part));
    }
  }
  if (const auto it = root.find("connections"); it != root.end()) {
    if (!it->is_array()) {
      fault = "connections: not an array";
      return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      std::shared_ptr<CarConnection> connection;
      if (!ReadConnection((*it)[i], Index("connections", i), read.parts, connection, fault)) return false;
      read.connections.push_back(std::move(connection));
    }
  }
  // The only write to `out`; the earlier returns leave the caller's configuration as it was.
  out = std::move(read);
  return true;
}
