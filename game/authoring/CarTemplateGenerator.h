#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/softbody/OvTruss.h"

/// Fills a truss with a box lattice shaped like a car body: a regular grid of nodes over the car's
/// length (x), height (y, upwards from 0) and width (z), links along the grid lines and across one
/// diagonal of every cell face, collision faces on the planes of constant width, and nine named
/// node sets for the wheels and body parts. The public fields are the editor-set values.
class CarTemplateGenerator {
 public:
  enum class CarType : std::int32_t { Sedan = 0, SUV = 1, Sports = 2, Truck = 3, Compact = 4 };

  // Template Settings
  float carLength = 4.0f;  ///< extent along x
  float carWidth = 1.8f;   ///< extent along z
  float carHeight = 1.5f;  ///< extent along y, upwards from 0
  float wheelbase = 2.5f;  ///< stored from the dimension table; the lattice does not use it

  // Node Density
  int lengthSegments = 4;  ///< cells along x
  int widthSegments = 3;   ///< cells along z
  int heightSegments = 2;  ///< cells along y

  // Material Properties
  float defaultNodeMass = 14.0f;
  float defaultLinkStiffness = 1000.0f;
  float defaultLinkDamping = 10.0f;
  float defaultLinkElastic = 0.1f;
  float defaultLinkBreaking = 10000.0f;
  float defaultLinkStretching = 0.2f;

  /// Replaces the truss's nodes, links, faces and node sets with a lattice of the given type (the
  /// type's row of the dimension table overwrites the four dimension fields; a value outside the
  /// table keeps them) and clears its link and face sets. Does nothing for a null truss; refuses
  /// (with an error line, leaving truss and fields alone) segment counts below 1 or a lattice too
  /// large to index. Logs "Generated <type> template with <n> nodes, <n> links, <n> faces".
  void GenerateCarTemplate(OvTruss* truss, CarType carType);
  void GenerateSedanTemplate(OvTruss* truss) { GenerateCarTemplate(truss, CarType::Sedan); }
  void GenerateSUVTemplate(OvTruss* truss) { GenerateCarTemplate(truss, CarType::SUV); }
  void GenerateSportsTemplate(OvTruss* truss) { GenerateCarTemplate(truss, CarType::Sports); }
  void GenerateTruckTemplate(OvTruss* truss) { GenerateCarTemplate(truss, CarType::Truck); }
  void GenerateCompactTemplate(OvTruss* truss) { GenerateCarTemplate(truss, CarType::Compact); }

  /// Content-tool extension, not part of a generation: appends collision faces on the lattice's top
  /// (y = height), bottom (y = 0), front (i = 0) and back (i = L) planes, two per cell face, split
  /// along the same diagonal as the cell face's link, wound so that cross(b - a, c - a) points out
  /// of the lattice; new faces get flags 0, matter 0 and envelope 0.1. Expects the truss to hold a
  /// lattice of this generator's current segment counts; otherwise logs an error, changes nothing
  /// and returns false.
  bool AddOuterFaces(OvTruss& truss) const;

  /// Name of a car type as logged ("Sedan", ...); the number for a value outside the enumeration.
  static std::string CarTypeName(CarType carType);

  /// Node index of lattice point (length index x, height index y, width index z).
  int GetNodeIndex(int x, int y, int z) const;

 private:
  bool CheckSegments() const;
  void SetCarDimensions(CarType carType);
  void GenerateNodes(OvTruss& truss) const;
  void GenerateLinks(OvTruss& truss) const;
  void GenerateFaces(OvTruss& truss) const;
  void GenerateNamedSets(OvTruss& truss, CarType carType) const;
  static OvTruss::NamedSet CreateNodeSet(std::string name, std::vector<int> indices);
  std::vector<int> GetWheelNodeIndices(int x, int z) const;
  std::vector<int> GetBodyNodeIndices(int x) const;
  std::vector<int> GetSideNodeIndices(int z) const;
  std::vector<int> GetRoofNodeIndices() const;
  static std::vector<int> RemoveDuplicateLinks(const std::vector<int>& pairs);
};
