/*
 * Builds a box lattice in a truss from segment counts and a table of body sizes.
 * GenerateCarTemplate checks the counts, picks the sizes, empties the truss and then runs the
 * node, link, face and set steps in that order. What ties the steps together is GetNodeIndex,
 * whose numbering must match the order in which GenerateNodes writes the nodes. AddOuterFaces is a
 * separate step that appends to a finished lattice and relies on the segment counts still being
 * those it was built with.
 */
#include "game/authoring/CarTemplateGenerator.h"

#include <glm/geometric.hpp>
#include <limits>
#include <unordered_set>

#include "engine/core/Log.h"

namespace {

struct Dimensions {
  float length, width, height, wheelbase;
};

// Indexed by CarType.
constexpr Dimensions kDimensions[] = {
    {4.5f, 1.8f, 1.4f, 2.7f},  // Sedan
    {4.8f, 1.9f, 1.7f, 2.8f},  // SUV
    {4.2f, 1.9f, 1.2f, 2.5f},  // Sports
    {5.5f, 2.0f, 1.8f, 3.2f},  // Truck
    {3.8f, 1.7f, 1.3f, 2.3f},  // Compact
};
// Follows the table's size, so a new row raises the bound in SetCarDimensions by itself; the row
// has to stand at its enumerator's value.
constexpr unsigned kTypeCount = sizeof(kDimensions) / sizeof(kDimensions[0]);

// Shared by GenerateFaces and AppendFace, so appended faces get the same envelope as generated
// ones.
constexpr float kFaceEnvelope = 0.1f;

// The count is read before growing, which makes it the index of the new last face: with 96 faces
// present, the corners go to entries 288 to 290.
void AppendFace(OvTruss& truss, int a, int b, int c) {
  const int face = truss.faceCount();
  truss.SetFaceCount(face + 1);
  truss.faceNodes[3 * face] = a;
  truss.faceNodes[3 * face + 1] = b;
  truss.faceNodes[3 * face + 2] = c;
  truss.faceEnvelope[face] = kFaceEnvelope;
}

}  // namespace

std::string CarTemplateGenerator::CarTypeName(CarType carType) {
  switch (carType) {
    case CarType::Sedan:
      return "Sedan";
    case CarType::SUV:
      return "SUV";
    case CarType::Sports:
      return "Sports";
    case CarType::Truck:
      return "Truck";
    case CarType::Compact:
      return "Compact";
  }
  // Reached only by a value outside the enumeration, so 7 yields "7" and the log line still has a
  // name to print.
  return std::to_string(static_cast<std::int32_t>(carType));
}

// Width varies fastest, then height, then length. With the default 4 x 2 x 3 cells (length,
// height, width), point (1, 1, 1) is (1 * 3 + 1) * 4 + 1 = 17. The arguments are not
// range-checked.
int CarTemplateGenerator::GetNodeIndex(int x, int y, int z) const {
  return (x * (heightSegments + 1) + y) * (widthSegments + 1) + z;
}

bool CarTemplateGenerator::CheckSegments() const {
  // Widened to 64 bits before the additions below, so a count at the int maximum plus 1 does not
  // overflow.
  const long long L = lengthSegments, H = heightSegments, W = widthSegments;
  if (L < 1 || H < 1 || W < 1) {
    engine::Log::Error(
        "Cannot generate a car template: segment counts must be at least 1 (length {}, height {}, width {})",
        L, H, W);
    return false;
  }
  constexpr long long kMax = std::numeric_limits<int>::max();
  // Twelve per node bounds the node count, twice the link count and three times the face count, so
  // every index and array length fits an int. Each factor is at most 2^31: no product of two overflows.
  const long long nodesXY = (L + 1) * (H + 1);
  // The left test has to come first: it keeps nodesXY within int range, so 12 * nodesXY cannot
  // overflow. If that product exceeds kMax, the quotient is 0 and every width is refused. For the
  // default counts nodesXY is 15, which allows W + 1 up to 11930464.
  const bool tooLarge = nodesXY > kMax || (W + 1) > kMax / (12 * nodesXY);
  if (tooLarge) {
    engine::Log::Error(
        "Cannot generate a car template: a {} x {} x {} (length x height x width) lattice is too large", L, H,
        W);
    return false;
  }
  return true;
}

void CarTemplateGenerator::GenerateCarTemplate(OvTruss* truss, CarType carType) {
  if (truss == nullptr) return;
  if (!CheckSegments()) return;
  SetCarDimensions(carType);
  // All counts drop to zero before anything is rebuilt, so no old link or face refers to a node
  // while the new ones are laid out.
  truss->SetNodeCount(0);
  truss->SetLinkCount(0);
  truss->SetFaceCount(0);
  truss->linksSet.clear();
  truss->facesSet.clear();
  GenerateNodes(*truss);
  // Has to follow GenerateNodes, because link lengths are measured from the node positions.
  GenerateLinks(*truss);
  GenerateFaces(*truss);
  GenerateNamedSets(*truss, carType);
  engine::Log::Info("Generated {} template with {} nodes, {} links, {} faces", CarTypeName(carType),
                    truss->nodeCount(), truss->linkCount(), truss->faceCount());
}

void CarTemplateGenerator::SetCarDimensions(CarType carType) {
  // The unsigned cast turns a negative value into a huge one, so the single comparison below
  // rejects both ends of the range.
  const auto row = static_cast<std::uint32_t>(carType);
  if (row >= kTypeCount) return;
  carLength = kDimensions[row].length;
  carWidth = kDimensions[row].width;
  carHeight = kDimensions[row].height;
  wheelbase = kDimensions[row].wheelbase;
}

// The box is centred on x = 0 and z = 0 and stands on y = 0. For a Sedan with the default
// segments, point (1, 1, 1) lands at x = 4.5 * (0.25 - 0.5) = -1.125, y = 0.7 and z = -0.3.
void CarTemplateGenerator::GenerateNodes(OvTruss& truss) const {
  const int L = lengthSegments, H = heightSegments, W = widthSegments;
  truss.SetNodeCount((L + 1) * (H + 1) * (W + 1));
  int index = 0;
  // The nesting (length, height, width) must stay as it is: index only counts up, and it equals
  // GetNodeIndex(i, j, k) in this order alone.
  for (int i = 0; i <= L; ++i) {
    for (int j = 0; j <= H; ++j) {
      for (int k = 0; k <= W; ++k) {
        const float x = carLength * (static_cast<float>(i) / static_cast<float>(L) - 0.5f);
        const float y = carHeight * static_cast<float>(j) / static_cast<float>(H);
        const float z = carWidth * (static_cast<float>(k) / static_cast<float>(W) - 0.5f);
        truss.nodePosition[index] = glm::vec3(x, y, z);
        truss.nodeMass[index] = defaultNodeMass;
        ++index;
      }
    }
  }
}

void CarTemplateGenerator::GenerateLinks(OvTruss& truss) const {
  const int L = lengthSegments, H = heightSegments, W = widthSegments;
  std::vector<int> pairs;
  const auto add = [&](int a, int b) {
    pairs.push_back(a);
    pairs.push_back(b);
  };
  for (int i = 0; i <= L; ++i) {
    for (int j = 0; j <= H; ++j) {
      for (int k = 0; k <= W; ++k) {
        const int b = GetNodeIndex(i, j, k);
        // Links run only towards higher grid positions, and the guards drop those that would leave
        // the lattice. The default counts give 133 links along the grid lines and 98 diagonals,
        // 231 in all.
        if (i < L) add(b, GetNodeIndex(i + 1, j, k));
        if (j < H) add(b, GetNodeIndex(i, j + 1, k));
        if (k < W) add(b, GetNodeIndex(i, j, k + 1));
        if (i < L && j < H) add(b, GetNodeIndex(i + 1, j + 1, k));
        if (i < L && k < W) add(b, GetNodeIndex(i + 1, j, k + 1));
        if (j < H && k < W) add(b, GetNodeIndex(i, j + 1, k + 1));
      }
    }
  }
  pairs = RemoveDuplicateLinks(pairs);

  const int links = static_cast<int>(pairs.size() / 2);
  truss.SetLinkCount(links);
  for (int n = 0; n < links; ++n) {
    const int a = pairs[2 * n];
    const int b = pairs[2 * n + 1];
    truss.linkNodes[2 * n] = a;
    truss.linkNodes[2 * n + 1] = b;
    truss.linkLength[n] = glm::length(truss.nodePosition[a] - truss.nodePosition[b]);
    truss.linkStiffness[n] = defaultLinkStiffness;
    truss.linkDamping[n] = defaultLinkDamping;
    truss.linkElastic[n] = defaultLinkElastic;
    truss.linkBreaking[n] = defaultLinkBreaking;
    truss.linkStretching[n] = defaultLinkStretching;
    truss.linkFlags[n] = 0;
  }
}

// Keeps the first occurrence of each pair in its original order and treats (a, b) and (b, a) as
// the same link: 0,1, 1,0, 1,2 becomes 0,1, 1,2.
std::vector<int> CarTemplateGenerator::RemoveDuplicateLinks(const std::vector<int>& pairs) {
  const auto key = [](int a, int b) {
    // Going through 32-bit unsigned first prevents sign extension of b from overwriting the half
    // that holds a.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32) | static_cast<std::uint32_t>(b);
  };
  std::unordered_set<std::uint64_t> seen;
  std::vector<int> kept;
  kept.reserve(pairs.size());
  for (std::size_t p = 0; p + 1 < pairs.size(); p += 2) {
    const int a = pairs[p];
    const int b = pairs[p + 1];
    if (seen.contains(key(a, b)) || seen.contains(key(b, a))) continue;
    seen.insert(key(a, b));
    kept.push_back(a);
    kept.push_back(b);
  }
  return kept;
}

void CarTemplateGenerator::GenerateFaces(OvTruss& truss) const {
  const int L = lengthSegments, H = heightSegments, W = widthSegments;
  // Two triangles on each of a cell's two constant-width planes. The loops below must call set
  // exactly this often, since the arrays are sized here and not grown later; the default counts
  // give 96.
  truss.SetFaceCount(4 * L * H * W);
  int face = 0;
  const auto set = [&](int a, int b, int c) {
    truss.faceNodes[3 * face] = a;
    truss.faceNodes[3 * face + 1] = b;
    truss.faceNodes[3 * face + 2] = c;
    truss.faceFlags[face] = 0;
    truss.faceMatter[face] = 0;
    truss.faceEnvelope[face] = kFaceEnvelope;
    ++face;
  };
  // A plane between two cells is visited from both sides and so gets four triangles per cell face,
  // the two pairs wound in opposite directions.
  for (int i = 0; i < L; ++i) {
    for (int j = 0; j < H; ++j) {
      for (int k = 0; k < W; ++k) {
        set(GetNodeIndex(i, j, k), GetNodeIndex(i + 1, j, k), GetNodeIndex(i + 1, j + 1, k));
        set(GetNodeIndex(i, j, k), GetNodeIndex(i + 1, j + 1, k), GetNodeIndex(i, j + 1, k));
        set(GetNodeIndex(i, j, k + 1), GetNodeIndex(i + 1, j + 1, k + 1), GetNodeIndex(i + 1, j, k + 1));
        set(GetNodeIndex(i, j, k + 1), GetNodeIndex(i, j + 1, k + 1), GetNodeIndex(i + 1, j + 1, k + 1));
      }
    }
  }
}

// The sets overlap: a corner column belongs to a wheel, a body end and a side at once. The type
// does not influence them.
void CarTemplateGenerator::GenerateNamedSets(OvTruss& truss, CarType /*carType*/) const {
  const int L = lengthSegments, W = widthSegments;
  std::vector<OvTruss::NamedSet> sets;
  sets.push_back(CreateNodeSet("WheelFL", GetWheelNodeIndices(0, 0)));
  sets.push_back(CreateNodeSet("WheelFR", GetWheelNodeIndices(0, W)));
  sets.push_back(CreateNodeSet("WheelBL", GetWheelNodeIndices(L, 0)));
  sets.push_back(CreateNodeSet("WheelBR", GetWheelNodeIndices(L, W)));
  sets.push_back(CreateNodeSet("BodyFront", GetBodyNodeIndices(0)));
  sets.push_back(CreateNodeSet("BodyBack", GetBodyNodeIndices(L)));
  sets.push_back(CreateNodeSet("BodyLeft", GetSideNodeIndices(0)));
  sets.push_back(CreateNodeSet("BodyRight", GetSideNodeIndices(W)));
  sets.push_back(CreateNodeSet("Roof", GetRoofNodeIndices()));
  truss.nodesSet = std::move(sets);
}

OvTruss::NamedSet CarTemplateGenerator::CreateNodeSet(std::string name, std::vector<int> indices) {
  return OvTruss::NamedSet{std::move(name), std::move(indices)};
}

// A full vertical column, bottom node first; WheelFL is 0, 4, 8 with the default counts.
// CarPartSystem places a template's connector on a set's first node, so this order decides where
// it sits.
std::vector<int> CarTemplateGenerator::GetWheelNodeIndices(int x, int z) const {
  std::vector<int> out;
  for (int j = 0; j <= heightSegments; ++j) out.push_back(GetNodeIndex(x, j, z));
  return out;
}

std::vector<int> CarTemplateGenerator::GetBodyNodeIndices(int x) const {
  std::vector<int> out;
  // A negative plane yields an empty set; an x above lengthSegments is not caught here.
  if (x < 0) return out;
  for (int j = 0; j <= heightSegments; ++j) {
    for (int k = 0; k <= widthSegments; ++k) out.push_back(GetNodeIndex(x, j, k));
  }
  return out;
}

std::vector<int> CarTemplateGenerator::GetSideNodeIndices(int z) const {
  std::vector<int> out;
  for (int i = 0; i <= lengthSegments; ++i) {
    for (int j = 0; j <= heightSegments; ++j) out.push_back(GetNodeIndex(i, j, z));
  }
  return out;
}

std::vector<int> CarTemplateGenerator::GetRoofNodeIndices() const {
  std::vector<int> out;
  for (int i = 0; i <= lengthSegments; ++i) {
    for (int k = 0; k <= widthSegments; ++k) out.push_back(GetNodeIndex(i, heightSegments, k));
  }
  return out;
}

// Each call appends again, so a second call on the same truss doubles the outer faces.
bool CarTemplateGenerator::AddOuterFaces(OvTruss& truss) const {
  const int L = lengthSegments, H = heightSegments, W = widthSegments;
  // Only the node count is compared, so a lattice with other proportions but the same number of
  // nodes passes as well.
  const bool fits =
      L >= 1 && H >= 1 && W >= 1 &&
      static_cast<long long>(truss.nodeCount()) == static_cast<long long>(L + 1) * (H + 1) * (W + 1);
  if (!fits) {
    engine::Log::Error("Cannot add outer faces: truss \"{}\" with {} nodes is not a {} x {} x {} lattice",
                       truss.name(), truss.nodeCount(), L, H, W);
    return false;
  }
  // The four planes take 4 * W * (L + H) triangles of three indices each: 72 faces, or 216
  // entries, for the default counts.
  truss.faceNodes.reserve(truss.faceNodes.size() + static_cast<std::size_t>(12 * W * (L + H)));
  // Top (y = height) and bottom (y = 0): cell (i, k) with corners a..d, diagonal a-d.
  for (const int j : {H, 0}) {
    for (int i = 0; i < L; ++i) {
      for (int k = 0; k < W; ++k) {
        const int a = GetNodeIndex(i, j, k), b = GetNodeIndex(i + 1, j, k);
        const int c = GetNodeIndex(i, j, k + 1), d = GetNodeIndex(i + 1, j, k + 1);
        // Opposite planes need opposite corner orders to face outwards; on top, cross(d - a, b -
        // a) points along +y.
        if (j == H) {
          AppendFace(truss, a, d, b);
          AppendFace(truss, a, c, d);
        } else {
          AppendFace(truss, a, b, d);
          AppendFace(truss, a, d, c);
        }
      }
    }
  }
  // Front (i = 0) and back (i = L): cell (j, k) with corners a..d, diagonal a-d.
  for (const int i : {0, L}) {
    for (int j = 0; j < H; ++j) {
      for (int k = 0; k < W; ++k) {
        const int a = GetNodeIndex(i, j, k), b = GetNodeIndex(i, j + 1, k);
        const int c = GetNodeIndex(i, j, k + 1), d = GetNodeIndex(i, j + 1, k + 1);
        if (i == 0) {
          AppendFace(truss, a, d, b);
          AppendFace(truss, a, c, d);
        } else {
          AppendFace(truss, a, b, d);
          AppendFace(truss, a, d, c);
        }
      }
    }
  }
  return true;
}
