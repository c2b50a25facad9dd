/*
 * Judges the numbers in a truss in two passes, a refusing one and a warning one. The refusing pass
 * stops at the first bad value and returns with that fault alone. The warning pass runs only on a
 * truss without a fault and gathers suspicious values into one tally per kind, so a thousand
 * massless nodes give one line instead of a thousand. Nothing in the truss is changed.
 */
#include "game/softbody/TrussCheck.h"

#include <fmt/format.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <vector>

#include "game/softbody/OvTruss.h"

namespace {

/// The first index and the number of entries of one kind of suspicious value.
struct Tally {
  std::string field;
  std::string what;
  std::size_t first = 0;
  std::size_t count = 0;
  std::string firstValue;

  void Add(std::size_t index, std::string value) {
    // Only the first entry is kept, later ones just raise the count. Entries must therefore be
    // added in ascending index order for `first` to be the lowest index.
    if (count++ == 0) {
      first = index;
      firstValue = std::move(value);
    }
  }
  // Writes nothing for an empty tally. Four massless nodes starting at index 2 give "nodeMass[2]
  // has no mass (and 3 more)"; the " = value" part appears only when a value text was passed to
  // Add.
  void Report(std::vector<std::string>& out) const {
    if (count == 0) return;
    std::string line = fmt::format("{}[{}]{} {}", field, first, firstValue.empty() ? "" : " = " + firstValue, what);
    if (count > 1) line += fmt::format(" (and {} more)", count - 1);
    out.push_back(std::move(line));
  }
};

std::optional<std::string> CheckFloats(const std::vector<float>& values, const char* field, bool mustBeNonNegative) {
  for (std::size_t i = 0; i < values.size(); ++i) {
    const float v = values[i];
    // Finiteness has to be tested first: a NaN compares false with everything, so the sign test
    // alone would let it through.
    if (!std::isfinite(v)) return fmt::format("{}[{}] is not a finite number", field, i);
    if (mustBeNonNegative && v < 0.0f) return fmt::format("{}[{}] = {} is negative", field, i, v);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> TrussCheck::CountFault(std::size_t nodes, std::size_t links, std::size_t faces) {
  if (nodes > static_cast<std::size_t>(kMaxNodes)) return fmt::format("{} nodes, more than the limit of {}", nodes, kMaxNodes);
  if (links > static_cast<std::size_t>(kMaxLinks)) return fmt::format("{} links, more than the limit of {}", links, kMaxLinks);
  if (faces > static_cast<std::size_t>(kMaxFaces)) return fmt::format("{} faces, more than the limit of {}", faces, kMaxFaces);
  return std::nullopt;
}

TrussCheck TrussCheck::Of(const OvTruss& t) {
  TrussCheck check;
  // The counts come first, so a truss over the limits is refused before its values are walked. The
  // divisions turn flat index arrays into links (two entries each) and faces (three entries each).
  check.fault = CountFault(t.nodePosition.size(), t.linkNodes.size() / 2, t.faceNodes.size() / 3);
  if (check.fault) return check;

  for (std::size_t i = 0; i < t.nodePosition.size() && !check.fault; ++i) {
    const glm::vec3 p = t.nodePosition[i];
    for (int axis = 0; axis < 3; ++axis) {
      if (!std::isfinite(p[axis])) {
        check.fault = fmt::format("nodePosition[{}][{}] is not a finite number", i, axis);
      } else if (std::fabs(p[axis]) > kMaxCoordinate) {
        check.fault = fmt::format("nodePosition[{}][{}] = {} is beyond {} m", i, axis, p[axis], kMaxCoordinate);
      }
      // Leaves at the first bad axis, otherwise a later axis of the same node would overwrite the
      // fault.
      if (check.fault) break;
    }
  }
  if (!check.fault) check.fault = CheckFloats(t.nodeMass, "nodeMass", true);
  if (!check.fault) check.fault = CheckFloats(t.linkLength, "linkLength", true);
  if (!check.fault) check.fault = CheckFloats(t.linkStiffness, "linkStiffness", true);
  if (!check.fault) check.fault = CheckFloats(t.linkDamping, "linkDamping", true);
  if (!check.fault) check.fault = CheckFloats(t.linkElastic, "linkElastic", false);
  if (!check.fault) check.fault = CheckFloats(t.linkBreaking, "linkBreaking", false);
  if (!check.fault) check.fault = CheckFloats(t.linkStretching, "linkStretching", false);
  if (!check.fault) check.fault = CheckFloats(t.faceEnvelope, "faceEnvelope", false);
  if (check.fault) return check;

  Tally zeroMass{"nodeMass", "has no mass"};
  Tally selfLinks{"linkNodes", "joins a node to itself (the solver skips it)"};
  Tally zeroLength{"linkLength", "is zero (the solver skips the link)"};
  Tally stiff{"linkStiffness", fmt::format("is beyond the stable range (stiffness x {} x {} s must stay below 2)",
                                           kDefaultStiffnessModifier, kStableFixedStep)};
  Tally damped{"linkDamping", fmt::format("is beyond the stable range (damping x {} s must stay below 2)", kStableFixedStep)};
  Tally degenerate{"faceNodes", "has no area (a repeated or collinear node)"};

  for (std::size_t i = 0; i < t.nodeMass.size(); ++i) {
    if (t.nodeMass[i] == 0.0f) zeroMass.Add(i, {});
  }
  const std::size_t links = t.linkNodes.size() / 2;
  for (std::size_t l = 0; l < links; ++l) {
    const int a = t.linkNodes[2 * l];
    const int b = t.linkNodes[2 * l + 1];
    // The index reported is that of the flat array, so a self link at link 3 shows up as
    // linkNodes[6].
    if (a == b) selfLinks.Add(2 * l, std::to_string(a));
    // A self link is left out here, so it is not reported a second time for its length. The size
    // test here and below skips links for which the array has no entry.
    if (l < t.linkLength.size() && t.linkLength[l] == 0.0f && a != b) zeroLength.Add(l, "0");
    // With the multiplier 2 and the 0.02 s step, a stiffness of 49 gives 1.96 and passes, while 50
    // gives 2 and is warned about. Damping has no multiplier, so its threshold is 100.
    if (l < t.linkStiffness.size() && t.linkStiffness[l] * kDefaultStiffnessModifier * kStableFixedStep >= 2.0f) {
      stiff.Add(l, fmt::format("{}", t.linkStiffness[l]));
    }
    if (l < t.linkDamping.size() && t.linkDamping[l] * kStableFixedStep >= 2.0f) {
      damped.Add(l, fmt::format("{}", t.linkDamping[l]));
    }
  }
  const std::size_t faces = t.faceNodes.size() / 3;
  const auto nodeCount = static_cast<int>(t.nodePosition.size());
  for (std::size_t f = 0; f < faces; ++f) {
    const int a = t.faceNodes[3 * f];
    const int b = t.faceNodes[3 * f + 1];
    const int c = t.faceNodes[3 * f + 2];
    // These indices are about to address nodePosition, so a face with one out of range is passed
    // over. The link loop needs no such test because it only compares its indices.
    if (a < 0 || b < 0 || c < 0 || a >= nodeCount || b >= nodeCount || c >= nodeCount) continue;
    const glm::vec3 pa = t.nodePosition[static_cast<std::size_t>(a)];
    const glm::vec3 e1 = t.nodePosition[static_cast<std::size_t>(b)] - pa;
    const glm::vec3 e2 = t.nodePosition[static_cast<std::size_t>(c)] - pa;
    const float twiceArea = glm::length(glm::cross(e1, e2));
    // No area: the sine of the angle between the two edges from the first node is (nearly) zero.
    const float edges = glm::length(e1) * glm::length(e2);
    // The bound scales with the edge lengths, so a tiny but well-shaped triangle is not taken for
    // a flat one. Two edges of 0.001 m at a right angle give 1e-6 against a bound of 1e-12. The
    // negated comparison also catches an edge of length zero, where both sides are 0.
    if (a == b || b == c || a == c || !(twiceArea > 1e-6f * edges)) degenerate.Add(3 * f, {});
  }
  for (const Tally* tally : {&zeroMass, &selfLinks, &zeroLength, &stiff, &damped, &degenerate}) {
    tally->Report(check.warnings);
  }
  return check;
}
