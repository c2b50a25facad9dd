#pragma once

namespace engine {
class Mesh;
}

/// Prepares a mesh for a material that draws triangle edges from corner colours: every triangle
/// gets three vertices of its own (positions, normals, tangents and texture coordinates copied from
/// the corners it used), and its corners are coloured red, green and blue in index order. Keeps no
/// state.
class BarycentricUtility {
 public:
  BarycentricUtility() = delete;

  /// Un-welds `mesh` in place and colours its triangle corners; returns the same mesh. Vertex i of
  /// the result is the source vertex that index i named, and index i is i. A 16-bit mesh whose
  /// corner count needs wider indices is switched to 32-bit indices.
  static engine::Mesh& WithBarycentrics(engine::Mesh& mesh);
};
