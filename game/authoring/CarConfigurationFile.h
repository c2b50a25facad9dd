#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CarConnection;
class CarPart;
class TrussLibrary;

// The car configuration file: one pretty-printed JSON object
//
//   {"parts": [part...], "connections": [connection...]}
//   part:       name, truss, position {x,y,z}, rotation {x,y,z,w}, scale {x,y,z}, isActive,
//               connectors [connector...], mass, isBreakable, breakForce, partColor {r,g,b,a},
//               showConnectors
//   connector:  name, parentPart, nodeIndex, localPosition {x,y,z}, localRotation {x,y,z},
//               type (0 Hinge .. 4 Slider), strength, isActive
//   connection: connector1, connector2, part1, part2, isActive, strength
//
// Every part and connector is written once, in place. References are indices into the same
// document: "parentPart", "part1" and "part2" are the index of a part in "parts"; "connector1"
// and "connector2" are {"part": index in "parts", "connector": index in that part's "connectors"}.
// "truss" is the truss file's path relative to the content folder (or the data folder's
// "trusses"), or null for a part without a truss. Floats are written in the shortest form that
// reads back to the same 32-bit value, so save -> load -> save gives the same bytes.
//
// Reading checks every reference (in range; a connector's "parentPart" is the part holding it; a
// connection's "part1"/"part2" hold its connectors), every truss path, the type of every member and
// the connector types; the first fault refuses the whole file. A member left out of a hand-edited
// file takes the constructor's value ("parentPart", "part1" and "part2" the holding parts); the two
// connector references of a connection are required.

/// What a load did.
enum class CarConfigurationLoadStatus { Loaded, Missing, Refused };

/// What a save did: `saved`, else `error` says why; `leftOutConnections` are the indices (in the
/// component's list) of connections that could not be written because a connector or part they
/// name is not in the part list.
struct CarConfigurationSaveResult {
  bool saved = false;
  std::string error;
  std::vector<int> leftOutConnections;
};

/// The parts and connections read from a file, references restored to these very objects.
struct CarConfiguration {
  std::vector<std::shared_ptr<CarPart>> parts;
  std::vector<std::shared_ptr<CarConnection>> connections;
};

/// The document text for these lists. Empty, with `result.error` set, when a part's truss has no
/// path in `library` or a float is not finite (the file could not be read back).
std::string FormatCarConfiguration(const std::vector<std::shared_ptr<CarPart>>& parts,
                                   const std::vector<std::shared_ptr<CarConnection>>& connections,
                                   const TrussLibrary& library, CarConfigurationSaveResult& result);

/// Reads a document; false with `fault` set (and `out` untouched) at the first fault.
bool ParseCarConfiguration(std::string_view text, TrussLibrary& library, CarConfiguration& out,
                           std::string& fault);
