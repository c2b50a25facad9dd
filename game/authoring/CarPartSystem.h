#pragma once

#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "game/authoring/CarConfigurationFile.h"
#include "game/authoring/CarConnection.h"
#include "game/authoring/CarConnector.h"
#include "game/authoring/CarPart.h"

class OvTruss;
class TrussLibrary;

/// Authoring model of a car assembled from several truss parts: the parts, the connectors made
/// from their named node sets or from part templates, and the connections between connectors. It
/// answers queries, switches parts and connectors on and off, and saves and loads the whole
/// assembly as one configuration file. Nothing in the game calls it; editor scripts and tools do.
class CarPartSystem : public engine::Component {
 public:
  using ConnectorType = CarConnector::ConnectorType;

  /// Editor-set description of a part that can be placed by `CreatePartFromTemplate`. Entry i of
  /// `connectorNames` and `connectorTypes` describes one connector.
  struct CarPartTemplate {
    std::string name;
    std::shared_ptr<OvTruss> truss;
    glm::vec3 defaultPosition{0.0f};  ///< not read by any operation
    glm::vec3 defaultRotation{0.0f};  ///< Euler angles, degrees
    glm::vec3 defaultScale{1.0f};
    std::vector<ConnectorType> connectorTypes;
    std::vector<std::string> connectorNames;
  };

  CarPartSystem();
  ~CarPartSystem() override;

  std::vector<std::shared_ptr<CarPart>> carParts;
  std::vector<std::shared_ptr<CarConnection>> connections;
  // Display settings; no operation reads them.
  bool showAllConnectors = true;
  bool showConnections = true;
  float connectorSize = 0.1f;
  engine::Color connectionColor{1.0f, 0.92156863f, 0.015686275f, 1.0f};
  engine::Color inactiveColor{0.5f, 0.5f, 0.5f, 1.0f};
  std::vector<CarPartTemplate> availableTemplates;  ///< not read by any operation
  /// Resolves and names the trusses of configuration files; the current runtime's folders when null.
  std::shared_ptr<TrussLibrary> trussLibrary;

  /// A new part (constructor defaults, at `position`) with connectors from its node sets, appended.
  /// Returns it.
  std::shared_ptr<CarPart> AddCarPart(const std::string& partName, std::shared_ptr<OvTruss> truss,
                                      const glm::vec3& position);
  /// One connector per node of every non-empty node set (indices at or above the node count are
  /// skipped), typed by the set's name. Nothing without a truss.
  void CreateConnectorsFromNamedSets(const std::shared_ptr<CarPart>& part);
  /// The connector type named by keywords in the (lower-cased) name; `Fixed` when none matches.
  static ConnectorType DetermineConnectorType(const std::string& connectorName);
  /// Removes the connections whose part1 or part2 is `part`, then the part's first occurrence.
  void RemoveCarPart(const std::shared_ptr<CarPart>& part);
  /// A new connection, unless one already joins the same two connectors in either order.
  void ConnectParts(const std::shared_ptr<CarConnector>& connector1,
                    const std::shared_ptr<CarConnector>& connector2);
  /// Removes the first occurrence of that connection.
  void DisconnectParts(const std::shared_ptr<CarConnection>& connection);
  /// The active connector of an active part nearest to `position` and strictly closer than
  /// `maxDistance`; the first met wins a tie; null when none.
  std::shared_ptr<CarConnector> FindNearestConnector(const glm::vec3& position, float maxDistance) const;
  /// The active connectors of active parts of that type, in part then connector order.
  std::vector<std::shared_ptr<CarConnector>> GetConnectorsByType(ConnectorType type) const;
  /// Every part whose lower-cased name contains the lower-cased pattern, in list order.
  std::vector<std::shared_ptr<CarPart>> GetPartsByName(const std::string& namePattern) const;
  /// The first part of exactly that name gets `isActive = active`.
  void SetPartActive(const std::string& partName, bool active);
  /// Every connector of exactly that name, of every part, gets `isActive = active`.
  void SetConnectorActive(const std::string& connectorName, bool active);
  /// A new part from a template at `position`, turned by the template's Euler angles (z, then x,
  /// then y), scaled by its scale, with one connector per listed node set that exists and is not
  /// empty (on the set's first node). Nothing (null) without a truss.
  std::shared_ptr<CarPart> CreatePartFromTemplate(const CarPartTemplate& partTemplate,
                                                  const glm::vec3& position);

  /// Writes the configuration file (a temporary file renamed over `path`). Connections whose parts
  /// are not in `carParts` cannot be referenced and are left out; the result lists them.
  CarConfigurationSaveResult SaveCarConfiguration(const std::string& path) const;
  /// Replaces both lists by the file's content. A missing file changes nothing (`Missing`); a file
  /// that is not a valid configuration changes nothing and is refused with one error line.
  CarConfigurationLoadStatus LoadCarConfiguration(const std::string& path);
  /// Does nothing (as the component's start does).
  void LoadCarPartsFromFolder() {}

  const char* TypeName() const override { return "CarPartSystem"; }

 private:
  TrussLibrary& Library() const;
};
