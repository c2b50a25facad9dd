#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

/// The structure of one deformable object, as parallel arrays: nodes (point masses), links (damped
/// springs between two nodes), faces (triangles that collide with the world) and named sets of node,
/// link and face indices. Entry i of every per-node array belongs to node i, and likewise for links
/// and faces. A soft body copies what it needs once at creation; the authoring tools edit the arrays
/// in memory. The asset checks none of the invariants between its arrays (the truss file loader does).
class OvTruss : public engine::ScriptableObject {
 public:
  /// A named list of node, link or face indices.
  struct NamedSet {
    std::string name;
    std::vector<int> indices;

    bool operator==(const NamedSet&) const = default;
  };

  /// Text of the asset-creation entry, and the name it gives a new asset.
  static constexpr std::string_view kCreateMenuName = "Truss";
  static constexpr std::string_view kNewAssetName = "New Truss";

  /// What the asset-creation entry makes: an empty truss named "New Truss".
  static std::shared_ptr<OvTruss> CreateAsset();

  OvTruss() = default;
  ~OvTruss() override = default;

  // Nodes.
  std::vector<glm::vec3> nodePosition;  ///< relative to the owning body, metres
  std::vector<float> nodeMass;
  std::vector<NamedSet> nodesSet;

  // Links: link i joins nodes linkNodes[2i] and linkNodes[2i+1].
  std::vector<int> linkNodes;
  std::vector<float> linkLength;     ///< rest length, metres
  std::vector<float> linkStiffness;  ///< before the body's stiffness multiplier
  std::vector<float> linkDamping;
  std::vector<float> linkElastic;   ///< plastic threshold: a deviation beyond it makes the rest length creep
  std::vector<float> linkBreaking;  ///< carried for the tools
  std::vector<float> linkStretching;  ///< carried for the tools
  std::vector<int> linkFlags;         ///< carried for the tools
  std::vector<NamedSet> linksSet;

  // Faces: face j has nodes faceNodes[3j], faceNodes[3j+1], faceNodes[3j+2].
  std::vector<int> faceNodes;
  std::vector<int> faceFlags;       ///< carried for the tools
  std::vector<int> faceMatter;      ///< carried for the tools
  std::vector<float> faceEnvelope;  ///< carried for the tools
  std::vector<NamedSet> facesSet;

  /// Length of nodePosition.
  int nodeCount() const;
  /// Resizes nodePosition and nodeMass, keeping the prefix; new nodes sit at the origin with mass 0.
  /// A negative count is refused with an error line and changes nothing. Sets are never touched.
  void SetNodeCount(int count);

  /// Length of linkNodes divided by 2 (remainder dropped).
  int linkCount() const;
  /// Resizes linkNodes to 2n and the seven per-link arrays to n entries, keeping prefixes, new
  /// entries zero. A negative count is refused with an error line and changes nothing.
  void SetLinkCount(int count);

  /// Length of faceNodes divided by 3 (remainder dropped).
  int faceCount() const;
  /// Resizes faceNodes to 3n and the three per-face arrays to n entries, keeping prefixes, new
  /// entries zero. A negative count is refused with an error line and changes nothing.
  void SetFaceCount(int count);

  /// The stored index array of the first set with exactly this name (case-sensitive), or null.
  /// Writing through the pointer changes the asset.
  std::vector<int>* FindNodeSet(std::string_view name);
  std::vector<int>* FindLinkSet(std::string_view name);
  std::vector<int>* FindFaceSet(std::string_view name);
  const std::vector<int>* FindNodeSet(std::string_view name) const;
  const std::vector<int>* FindLinkSet(std::string_view name) const;
  const std::vector<int>* FindFaceSet(std::string_view name) const;

 private:
  bool AcceptCount(const char* what, int count) const;
};
