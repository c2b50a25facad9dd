/*
 * Turns truss JSON into an OvTruss and back. LoadTrussFile reads the text and hands it to
 * ParseTruss, which parses it, lets ReadDocument fill and cross-check the arrays, has TrussCheck
 * judge the values and names the asset last. The reader helpers report trouble by throwing a
 * Fault, so the first one ends the whole read, and ParseTruss turns it into a log line and a null
 * result. In the other direction SaveTrussFile writes the text that FormatTruss builds array by
 * array.
 */
#include "game/softbody/TrussFile.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/FileIo.h"
#include "game/softbody/TrussCheck.h"

namespace {

// Numbers are single-precision in the asset, so the document is read and written with float
// numbers: the text of a float is its shortest exact form and reads back to the same value.
using TrussJson =
    nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, float>;

// Both the version FormatTruss writes and the only one ReadDocument accepts. Raising it makes
// files that state version 1 unreadable, while files without a version are still taken.
constexpr std::int64_t kFormatVersion = 1;

/// The first thing wrong with a document; thrown out of the readers, caught by ParseTruss.
struct Fault {
  std::string text;
};

// Never returns, so callers use a pointer or value right after their check without another branch.
// Text that may hold braces has to be passed as an argument, as in Fail("{}", text), not as the
// format itself.
template <class... A>
[[noreturn]] void Fail(fmt::format_string<A...> f, A&&... a) {
  throw Fault{fmt::format(f, std::forward<A>(a)...)};
}

// The result points into `doc` and is valid only as long as that document. A key whose value is
// JSON null counts as present, so ArrayMember refuses it as "not an array" instead of treating it
// as absent.
const TrussJson* Member(const TrussJson& doc, const char* key) {
  const auto it = doc.find(key);
  return it == doc.end() ? nullptr : &*it;
}

// With `required` set the result is never null, because a missing key throws. ReadPositions relies
// on this when it dereferences the result directly.
const TrussJson* ArrayMember(const TrussJson& doc, const char* key, bool required) {
  const TrussJson* value = Member(doc, key);
  if (value == nullptr) {
    if (required) Fail("missing array \"{}\"", key);
    return nullptr;
  }
  if (!value->is_array()) Fail("\"{}\" is not an array", key);
  return value;
}

float ReadFloat(const TrussJson& v, std::string_view where) {
  if (!v.is_number()) Fail("{} is not a number", where);
  const float f = v.get<float>();
  if (!std::isfinite(f)) Fail("{} is not a finite number", where);
  return f;
}

// Accepts only numbers written as integers: 3 passes, 3.0 does not.
int ReadInt(const TrussJson& v, std::string_view where) {
  if (!v.is_number_integer()) Fail("{} is not an integer", where);
  constexpr auto kMax = std::numeric_limits<int>::max();
  constexpr auto kMin = std::numeric_limits<int>::min();
  // The parser stores non-negative integers as unsigned and negative ones as signed, so each kind
  // is compared in its own 64-bit type before narrowing. 2147483648 is refused here instead of
  // wrapping to a negative index.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(kMax)) Fail("{} = {} does not fit a 32-bit integer", where, u);
    return static_cast<int>(u);
  }
  const auto i = v.get<std::int64_t>();
  if (i < kMin || i > kMax) Fail("{} = {} does not fit a 32-bit integer", where, i);
  return static_cast<int>(i);
}

// An absent key gives nullopt and an empty list gives an empty vector. PerElement depends on the
// difference.
std::optional<std::vector<float>> ReadFloats(const TrussJson& doc, const char* key, bool required) {
  const TrussJson* array = ArrayMember(doc, key, required);
  if (array == nullptr) return std::nullopt;
  std::vector<float> out;
  out.reserve(array->size());
  for (std::size_t i = 0; i < array->size(); ++i)
    out.push_back(ReadFloat((*array)[i], fmt::format("{}[{}]", key, i)));
  return out;
}

std::vector<int> ReadIntArray(const TrussJson& array, std::string_view key) {
  std::vector<int> out;
  out.reserve(array.size());
  for (std::size_t i = 0; i < array.size(); ++i)
    out.push_back(ReadInt(array[i], fmt::format("{}[{}]", key, i)));
  return out;
}

std::optional<std::vector<int>> ReadInts(const TrussJson& doc, const char* key, bool required) {
  const TrussJson* array = ArrayMember(doc, key, required);
  if (array == nullptr) return std::nullopt;
  return ReadIntArray(*array, key);
}

std::vector<glm::vec3> ReadPositions(const TrussJson& doc, const char* key) {
  const TrussJson& array = *ArrayMember(doc, key, true);
  std::vector<glm::vec3> out;
  out.reserve(array.size());
  for (std::size_t i = 0; i < array.size(); ++i) {
    const TrussJson& p = array[i];
    const std::string where = fmt::format("{}[{}]", key, i);
    if (!p.is_array() || p.size() != 3) Fail("{} is not an [x, y, z] list", where);
    out.emplace_back(ReadFloat(p[0], where + "[0]"), ReadFloat(p[1], where + "[1]"),
                     ReadFloat(p[2], where + "[2]"));
  }
  return out;
}

// Checks only the form of each set. Repeated names and empty index lists are accepted, and the
// ranges wait for CheckSets, since the counts are not known yet.
std::vector<OvTruss::NamedSet> ReadSets(const TrussJson& doc, const char* key) {
  const TrussJson* array = ArrayMember(doc, key, false);
  std::vector<OvTruss::NamedSet> out;
  if (array == nullptr) return out;
  for (std::size_t i = 0; i < array->size(); ++i) {
    const TrussJson& s = (*array)[i];
    const std::string where = fmt::format("{}[{}]", key, i);
    if (!s.is_object()) Fail("{} is not an object", where);
    const TrussJson* name = Member(s, "name");
    if (name == nullptr || !name->is_string()) Fail("{} has no \"name\" text", where);
    const TrussJson* indices = Member(s, "indices");
    if (indices == nullptr || !indices->is_array()) Fail("{} has no \"indices\" array", where);
    out.push_back({name->get<std::string>(), ReadIntArray(*indices, where + ".indices")});
  }
  return out;
}

// An absent array becomes `count` zeros, but one that is present must have exactly `count`
// entries. For 4 links, leaving out linkFlags gives four zeros, while "linkFlags": [] fails with
// "has 0 entries, expected 4".
template <class T>
std::vector<T> PerElement(std::optional<std::vector<T>> values, const char* key, int count, const char* per) {
  if (!values) return std::vector<T>(static_cast<std::size_t>(count), T{});
  if (values->size() != static_cast<std::size_t>(count)) {
    Fail("{} has {} entries, expected {} (one per {})", key, values->size(), count, per);
  }
  return std::move(*values);
}

void CheckIndices(const std::vector<int>& indices, std::string_view where, int count, const char* what) {
  for (std::size_t i = 0; i < indices.size(); ++i) {
    const int v = indices[i];
    if (v >= 0 && v < count) continue;
    // Handled apart because the general message would name the range 0..-1.
    if (count == 0) Fail("{}[{}] = {} names a {}, but there are none", where, i, v, what);
    Fail("{}[{}] = {} is outside 0..{}", where, i, v, count - 1);
  }
}

void CheckSets(const std::vector<OvTruss::NamedSet>& sets, const char* key, int count, const char* what) {
  for (std::size_t s = 0; s < sets.size(); ++s) {
    CheckIndices(sets[s].indices, fmt::format("{}[{}] \"{}\" indices", key, s, sets[s].name), count, what);
  }
}

// Accepts both slash directions. "trusses/car.truss.json" and "car.json" both give "car". A dot in
// first place is not taken as the start of an ending, so ".json" keeps its full name.
std::string AssetNameOf(std::string_view sourceName) {
  const auto slash = sourceName.find_last_of("/\\");
  std::string_view name = slash == std::string_view::npos ? sourceName : sourceName.substr(slash + 1);
  if (name.size() > kTrussFileExtension.size() && name.ends_with(kTrussFileExtension)) {
    name.remove_suffix(kTrussFileExtension.size());
  } else if (const auto dot = name.find_last_of('.'); dot != std::string_view::npos && dot > 0) {
    name = name.substr(0, dot);
  }
  return std::string(name);
}

void ReadDocument(const TrussJson& doc, OvTruss& t) {
  if (!doc.is_object()) Fail("the document is not a JSON object");
  if (const TrussJson* version = Member(doc, "version")) {
    if (!version->is_number_integer() || version->get<std::int64_t>() != kFormatVersion) {
      Fail("unsupported version {} (expected {})", version->dump(), kFormatVersion);
    }
  }

  // Refuse an oversized truss before building anything of it.
  const auto size = [&doc](const char* key) {
    // A missing or wrongly typed array counts as 0 here, which leaves the fault to the readers
    // below and their more exact message.
    const TrussJson* value = Member(doc, key);
    return value != nullptr && value->is_array() ? value->size() : std::size_t{0};
  };
  if (const auto fault = TrussCheck::CountFault(size("nodePosition"), size("linkNodes") / 2, size("faceNodes") / 3)) {
    Fail("{}", *fault);
  }

  // The order of these reads decides which fault a file with several is reported for.
  // Dereferencing a required array's result is valid because a missing key has already thrown.
  t.nodePosition = ReadPositions(doc, "nodePosition");
  t.nodeMass = *ReadFloats(doc, "nodeMass", true);
  t.nodesSet = ReadSets(doc, "nodesSet");
  t.linkNodes = *ReadInts(doc, "linkNodes", true);
  // The per-link arrays stay in optionals until the number of links is known. Only then can
  // PerElement compare their lengths or fill in zeros.
  auto linkLength = ReadFloats(doc, "linkLength", true);
  auto linkStiffness = ReadFloats(doc, "linkStiffness", true);
  auto linkDamping = ReadFloats(doc, "linkDamping", true);
  auto linkElastic = ReadFloats(doc, "linkElastic", true);
  auto linkBreaking = ReadFloats(doc, "linkBreaking", false);
  auto linkStretching = ReadFloats(doc, "linkStretching", false);
  auto linkFlags = ReadInts(doc, "linkFlags", false);
  t.linksSet = ReadSets(doc, "linksSet");
  t.faceNodes = *ReadInts(doc, "faceNodes", true);
  auto faceFlags = ReadInts(doc, "faceFlags", false);
  auto faceMatter = ReadInts(doc, "faceMatter", false);
  auto faceEnvelope = ReadFloats(doc, "faceEnvelope", false);
  t.facesSet = ReadSets(doc, "facesSet");

  const int nodes = t.nodeCount();
  if (t.nodeMass.size() != t.nodePosition.size()) {
    Fail("nodeMass has {} entries, nodePosition has {}", t.nodeMass.size(), t.nodePosition.size());
  }
  if (nodes < 3) Fail("a truss needs at least 3 nodes, this one has {}", nodes);

  // Must come before the link count is used: 7 entries would be three whole links and one node
  // left over. The face array gets the same test for multiples of 3.
  if (t.linkNodes.size() % 2 != 0) Fail("linkNodes has an odd number of entries ({})", t.linkNodes.size());
  const int links = t.linkCount();
  t.linkLength = PerElement(std::move(linkLength), "linkLength", links, "link");
  t.linkStiffness = PerElement(std::move(linkStiffness), "linkStiffness", links, "link");
  t.linkDamping = PerElement(std::move(linkDamping), "linkDamping", links, "link");
  t.linkElastic = PerElement(std::move(linkElastic), "linkElastic", links, "link");
  t.linkBreaking = PerElement(std::move(linkBreaking), "linkBreaking", links, "link");
  t.linkStretching = PerElement(std::move(linkStretching), "linkStretching", links, "link");
  t.linkFlags = PerElement(std::move(linkFlags), "linkFlags", links, "link");

  if (t.faceNodes.size() % 3 != 0) Fail("faceNodes has {} entries, not a multiple of 3", t.faceNodes.size());
  const int faces = t.faceCount();
  t.faceFlags = PerElement(std::move(faceFlags), "faceFlags", faces, "face");
  t.faceMatter = PerElement(std::move(faceMatter), "faceMatter", faces, "face");
  t.faceEnvelope = PerElement(std::move(faceEnvelope), "faceEnvelope", faces, "face");

  // Comes after all counts are settled, since links and faces are checked against the nodes and
  // each kind of set against its own elements.
  CheckIndices(t.linkNodes, "linkNodes", nodes, "node");
  CheckIndices(t.faceNodes, "faceNodes", nodes, "node");
  CheckSets(t.nodesSet, "nodesSet", nodes, "node");
  CheckSets(t.linksSet, "linksSet", links, "link");
  CheckSets(t.facesSet, "facesSet", faces, "face");
}

// ---- writing ----

constexpr std::size_t kLineWidth = 100;

// Goes through TrussJson so that a float prints in single precision: 0.1f becomes "0.1", not the
// long digits of its double value.
template <class T>
std::vector<std::string> Texts(const std::vector<T>& values) {
  std::vector<std::string> out;
  out.reserve(values.size());
  for (const T& v : values) out.push_back(TrussJson(v).dump());
  return out;
}

std::vector<std::string> PositionTexts(const std::vector<glm::vec3>& values) {
  std::vector<std::string> out;
  out.reserve(values.size());
  for (const glm::vec3& p : values) out.push_back(TrussJson::array({p.x, p.y, p.z}).dump());
  return out;
}

// The name is dumped as JSON so that quotes and backslashes in it are escaped. The doubled braces
// are fmt's way to write one brace, giving lines such as {"name": "front", "indices": [0, 4, 7]}.
std::vector<std::string> SetTexts(const std::vector<OvTruss::NamedSet>& sets) {
  std::vector<std::string> out;
  out.reserve(sets.size());
  for (const auto& s : sets) {
    out.push_back(fmt::format("{{\"name\": {}, \"indices\": [{}]}}", TrussJson(s.name).dump(),
                              fmt::join(Texts(s.indices), ", ")));
  }
  return out;
}

/// Appends `"key": [ ... ]` with the items wrapped at kLineWidth (or one item per line).
void AppendArray(std::string& out, const char* key, const std::vector<std::string>& items,
                 bool onePerLine = false) {
  // Begins with a comma, so another member must already stand in the object. FormatTruss ensures
  // that by writing "version" first.
  out += fmt::format(",\n  \"{}\": [", key);
  if (items.empty()) {
    out += ']';
    return;
  }
  std::size_t lineLength = kLineWidth;  // forces a new line before the first item
  for (std::size_t i = 0; i < items.size(); ++i) {
    const std::string& item = items[i];
    const bool last = i + 1 == items.size();
    // The 2 stands for the space before the item and the comma after it. On a line of 90
    // characters an item of 8 still fits exactly, one of 9 moves to the next line. An item wider
    // than the limit is not split but gets its own line.
    if (onePerLine || lineLength + item.size() + 2 > kLineWidth) {
      out += "\n    ";
      lineLength = 4;
    } else {
      out += ' ';
      ++lineLength;
    }
    out += item;
    if (!last) out += ',';
    lineLength += item.size() + 1;
  }
  out += "\n  ]";
}

}  // namespace

std::shared_ptr<OvTruss> ParseTruss(std::string_view json, std::string_view sourceName) {
  TrussJson doc;
  try {
    doc = TrussJson::parse(json.begin(), json.end());
  } catch (const nlohmann::json::exception& e) {
    // The library starts its messages with a tag such as "[json.exception.parse_error.101] ". It
    // is cut off so that the log shows just the readable part.
    std::string what = e.what();
    if (const auto end = what.find("] "); what.starts_with("[json.exception") && end != std::string::npos) {
      what.erase(0, end + 2);
    }
    engine::Log::Error("{}: not valid JSON: {}", sourceName, what);
    return nullptr;
  }
  auto truss = engine::CreateInstance<OvTruss>();
  // The truss may be half filled when a Fault arrives. It is held only by the local pointer, so
  // returning null discards it.
  try {
    ReadDocument(doc, *truss);
  } catch (const Fault& fault) {
    engine::Log::Error("{}: {}", sourceName, fault.text);
    return nullptr;
  }
  // Runs after ReadDocument, when array lengths and indices are known to agree. A fault here ends
  // the load just as a structural one does, while warnings are only logged.
  const TrussCheck check = TrussCheck::Of(*truss);
  if (check.fault) {
    engine::Log::Error("{}: {}", sourceName, *check.fault);
    return nullptr;
  }
  for (const std::string& warning : check.warnings) engine::Log::Warning("{}: {}", sourceName, warning);
  truss->SetName(AssetNameOf(sourceName));
  return truss;
}

std::shared_ptr<OvTruss> LoadTrussFile(const std::filesystem::path& file, std::string_view displayName) {
  const std::string name = displayName.empty() ? file.generic_string() : std::string(displayName);
  std::error_code ec;
  // The error_code overload does not throw on file system errors. A missing file gets its own
  // message; a directory, a device or a path whose status cannot be read falls into the next test
  // and is never opened.
  const auto type = std::filesystem::status(file, ec).type();
  if (type == std::filesystem::file_type::not_found) {
    engine::Log::Error("{}: cannot open the truss file", name);
    return nullptr;
  }
  if (type != std::filesystem::file_type::regular) {
    engine::Log::Error("{}: not a regular file", name);
    return nullptr;
  }
  std::string text;
  if (const std::error_code error = engine::file_io::ReadFile(file, text, kMaxTrussFileBytes)) {
    engine::Log::Error("{}: cannot read the truss file ({})", name, error.message());
    return nullptr;
  }
  return ParseTruss(text, name);
}

// Every array is written even when empty, so a truss without links still has the keys that
// ReadDocument requires. For the text to load again, each per-link and per-face array needs one
// entry per element, because an empty list is not the same as an absent key.
std::string FormatTruss(const OvTruss& t) {
  std::string out = fmt::format("{{\n  \"version\": {}", kFormatVersion);
  AppendArray(out, "nodePosition", PositionTexts(t.nodePosition));
  AppendArray(out, "nodeMass", Texts(t.nodeMass));
  AppendArray(out, "nodesSet", SetTexts(t.nodesSet), true);
  AppendArray(out, "linkNodes", Texts(t.linkNodes));
  AppendArray(out, "linkLength", Texts(t.linkLength));
  AppendArray(out, "linkStiffness", Texts(t.linkStiffness));
  AppendArray(out, "linkDamping", Texts(t.linkDamping));
  AppendArray(out, "linkElastic", Texts(t.linkElastic));
  AppendArray(out, "linkBreaking", Texts(t.linkBreaking));
  AppendArray(out, "linkStretching", Texts(t.linkStretching));
  AppendArray(out, "linkFlags", Texts(t.linkFlags));
  AppendArray(out, "linksSet", SetTexts(t.linksSet), true);
  AppendArray(out, "faceNodes", Texts(t.faceNodes));
  AppendArray(out, "faceFlags", Texts(t.faceFlags));
  AppendArray(out, "faceMatter", Texts(t.faceMatter));
  AppendArray(out, "faceEnvelope", Texts(t.faceEnvelope));
  AppendArray(out, "facesSet", SetTexts(t.facesSet), true);
  out += "\n}\n";
  return out;
}

bool SaveTrussFile(const OvTruss& truss, const std::filesystem::path& file) {
  std::error_code ec;
  // The result in `ec` is not looked at: if the folder could not be made, opening the file fails
  // and is reported below.
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  // Binary mode keeps the line ends as "\n" on every platform.
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (out) out << FormatTruss(truss);
  // Closing flushes the buffer, and a full disk may show only then. The stream is therefore tested
  // after the close, which covers failures to open, write and flush in one place.
  out.close();
  if (!out) {
    engine::Log::Error("{}: cannot write the truss file", file.generic_string());
    return false;
  }
  return true;
}
