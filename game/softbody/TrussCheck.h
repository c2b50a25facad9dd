#pragma once

#include <optional>
#include <string>
#include <vector>

class OvTruss;

/// The values a truss may hold, checked once where a truss enters the program (the truss loader,
/// `softcar-tool truss-check`, the editor's save). The array shapes and indices are the file
/// reader's part; this is about what the numbers mean.
///
/// Refused, because no body can have them: more than kMaxNodes nodes, kMaxLinks links or kMaxFaces
/// faces; a non-finite value; a negative node mass, link rest length, stiffness or damping; a node
/// coordinate beyond kMaxCoordinate metres.
/// Warned, because they are legal but rarely meant: a link from a node to itself or of rest length
/// zero (the solver skips it), a face with a repeated node or no area, a node of mass zero, and
/// stiffness or damping beyond the link solver's stable range at the project's 0.02 s step with
/// the bodies' default stiffness multiplier 2 (stiffness x 2 x dt or damping x dt of 2 or more).
struct TrussCheck {
  static constexpr int kMaxNodes = 65536;
  static constexpr int kMaxLinks = 524288;
  static constexpr int kMaxFaces = 262144;
  static constexpr float kMaxCoordinate = 1.0e6f;
  static constexpr float kStableFixedStep = 0.02f;
  static constexpr float kDefaultStiffnessModifier = 2.0f;

  /// The first refused value ("nodeMass[3] = -5 is negative"), none when the truss is usable.
  std::optional<std::string> fault;
  /// One line per kind of suspicious value, naming the field, the first index and how many more.
  std::vector<std::string> warnings;

  static TrussCheck Of(const OvTruss& truss);
  /// Whether a truss of these counts is within the limits (checked before anything is built).
  static std::optional<std::string> CountFault(std::size_t nodes, std::size_t links, std::size_t faces);
};
