#pragma once

#include <filesystem>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "game/softbody/OvTruss.h"

// The truss file: a JSON object holding the seventeen arrays of an `OvTruss` under their field
// names, plus "version" (1). Positions are [x, y, z] lists; sets are {"name": ..., "indices": [...]}.
//
//   required: nodePosition, nodeMass, linkNodes, linkLength, linkStiffness, linkDamping,
//             linkElastic, faceNodes (an empty list is fine where there is nothing to list)
//   optional: linkBreaking, linkStretching, linkFlags, faceFlags, faceMatter, faceEnvelope
//             (tool-only data; absent means zeros, one per link or face), nodesSet, linksSet,
//             facesSet (absent means no sets), version (absent means 1)
//
// Loading checks everything a soft body relies on: array lengths agree, linkNodes has an even and
// faceNodes a multiple-of-three length, every node, link and face index (also in the sets) is in
// range, every number is finite as a single-precision float (the parser refuses larger ones with a
// "number overflow" fault), integers fit 32 bits, and there are at least three nodes. A file that
// fails gets one error line "<file>: <first fault>" and no asset. Then the values are checked
// (TrussCheck): a refused value is such a fault; each kind of suspicious value gets a warning line
// "<file>: <field>[<index>] ...". Unknown keys are ignored. The
// asset is named after the file, without ".truss.json".

/// Largest truss file read (a truss at the node and link limits of TrussCheck fits).
inline constexpr std::size_t kMaxTrussFileBytes = 64u * 1024u * 1024u;

/// File name ending of truss files under the content folder ("trusses/<name>.truss.json").
inline constexpr std::string_view kTrussFileExtension = ".truss.json";

/// Builds a truss from the text of a truss file; `sourceName` names the file in the error line and
/// gives the asset its name. Null (after one error line) when the document is broken.
std::shared_ptr<OvTruss> ParseTruss(std::string_view json, std::string_view sourceName);

/// Reads and parses a truss file. The error line names the file by `displayName` when given (the
/// content loader passes the path under the content folder), otherwise by `file` as passed.
std::shared_ptr<OvTruss> LoadTrussFile(const std::filesystem::path& file, std::string_view displayName = {});

/// The text SaveTrussFile writes: every array on its own key, numbers in their shortest exact form,
/// long lists wrapped, one set per line.
std::string FormatTruss(const OvTruss& truss);

/// Writes the truss file (authoring tools only; the game never writes trusses). Creates missing
/// parent folders. Logs an error and returns false when the file cannot be written.
bool SaveTrussFile(const OvTruss& truss, const std::filesystem::path& file);
