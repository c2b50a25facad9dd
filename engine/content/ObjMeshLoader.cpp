/*
 * Builds a Mesh from OBJ text, with one submesh for each material group. LineFault rejects damaged
 * text first, then tinyobjloader parses it together with the stub materials from MaterialStubs.
 * The face loop merges equal corners into shared vertices and sorts triangles into groups, and
 * only then is the Mesh created and filled. Each failure returns null with the reason in `error`,
 * so a partly filled mesh never reaches the caller.
 */
#include <tiny_obj_loader.h>

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/content/BuiltinLoaders.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
/// Keeps loading reasonable for files from outside (meshes of mods).
constexpr std::size_t kMaxVertices = 4'000'000;

/// "newmtl" entries for the "usemtl" names of `text`, in order of first use: material ids then
/// number the groups in the order they appear.
std::string MaterialStubs(const std::string& text) {
  std::string stubs;
  std::vector<std::string> seen;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string keyword, name;
    if (!(words >> keyword) || keyword != "usemtl" || !(words >> name)) continue;
    // Repeated names are dropped: "usemtl red", "usemtl blue", "usemtl red" give two entries, so
    // red is id 0, blue is id 1, and both red stretches end up in one group.
    if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
    seen.push_back(name);
    stubs += "newmtl " + name + "\n";
  }
  return stubs;
}

/// The first line-level fault of an OBJ text, which the reader would pass over silently: bytes
/// that are no text (a binary file), and vertex or face lines cut short (a truncated file).
std::optional<std::string> LineFault(const std::string& text) {
  for (const char c : text) {
    const auto u = static_cast<unsigned char>(c);
    // Control bytes other than line breaks, tabs, form feeds and vertical tabs mark the text as
    // binary. Bytes from 0x80 up pass, so names in UTF-8 are accepted.
    if (u == 0 || (u < 0x20 && c != '\n' && c != '\r' && c != '\t' && c != '\f' && c != '\v')) {
      return std::string("the file is not OBJ text");
    }
  }
  std::istringstream lines(text);
  std::string line;
  for (int number = 1; std::getline(lines, line); ++number) {
    std::istringstream words(line);
    std::string keyword;
    if (!(words >> keyword)) continue;
    // Words are counted, not parsed: "v 1 2" has two and is refused, while "v 1 2 3 1" with its
    // extra value passes. The keyword must match exactly, so "vn" and "vt" lines are not checked.
    int count = 0;
    for (std::string word; words >> word;) ++count;
    if (keyword == "v" && count < 3) return "line " + std::to_string(number) + ": a vertex with fewer than three coordinates";
    if (keyword == "f" && count < 3) return "line " + std::to_string(number) + ": a face with fewer than three corners";
  }
  return std::nullopt;
}

}  // namespace

std::shared_ptr<Mesh> LoadObjMesh(const std::string& text, const std::string& name, std::string& error) {
  if (const std::optional<std::string> fault = LineFault(text)) {
    error = *fault;
    return nullptr;
  }
  tinyobj::ObjReaderConfig config;
  // The face loop depends on this: it accepts triangles only, and a quad arrives there as two of
  // them.
  config.triangulate = true;
  config.vertex_color = false;
  tinyobj::ObjReader reader;
  // The material text names every "usemtl" material, so faces keep their group; "mtllib" lines
  // never make the reader open other files.
  if (!reader.ParseFromString(text, MaterialStubs(text), config)) {
    error = reader.Error().empty() ? "malformed OBJ file" : reader.Error();
    while (!error.empty() && (error.back() == '\n' || error.back() == '\r')) error.pop_back();
    return nullptr;
  }
  // The reader skips faces with indices it cannot use and only warns; such a file is damaged.
  if (reader.Warning().find("invalid") != std::string::npos) {
    error = "a face refers to a vertex that does not exist";
    return nullptr;
  }
  const tinyobj::attrib_t& attrib = reader.GetAttrib();
  // The reader stores flat runs of floats, three to a position or normal and two to a texture
  // coordinate; 24 floats in `vertices` are 8 positions.
  const std::size_t positionCount = attrib.vertices.size() / 3;
  const std::size_t normalCount = attrib.normals.size() / 3;
  const std::size_t uvCount = attrib.texcoords.size() / 2;

  std::vector<Vector3> positions;
  std::vector<Vector3> normals;
  std::vector<Vector2> uvs;
  // One index list per material group, in order of the groups' first faces.
  std::vector<int> groupMaterial;
  std::vector<std::vector<int>> groups;
  bool anyNormal = false;
  bool anyUv = false;
  std::map<std::tuple<int, int, int>, int> unique;  // (position, normal, uv) -> vertex
  for (const tinyobj::shape_t& shape : reader.GetShapes()) {
    const tinyobj::mesh_t& m = shape.mesh;
    std::size_t offset = 0;
    for (std::size_t face = 0; face < m.num_face_vertices.size(); ++face) {
      const unsigned char faceSize = m.num_face_vertices[face];
      // Faces ahead of the first "usemtl" have the id -1 and form a group of their own.
      const int material = face < m.material_ids.size() ? m.material_ids[face] : -1;
      auto group = std::find(groupMaterial.begin(), groupMaterial.end(), material);
      if (group == groupMaterial.end()) {
        groupMaterial.push_back(material);
        groups.emplace_back();
        // emplace_back and push_back may move the storage, so the iterator is taken again from the
        // new end.
        group = groupMaterial.end() - 1;
      }
      std::vector<int>& triangles = groups[static_cast<std::size_t>(group - groupMaterial.begin())];
      // Must come before the corner loop, which reads three indices from `offset` without further
      // checks on the list's length.
      if (faceSize != 3 || offset + 3 > m.indices.size()) {
        error = "a face could not be triangulated";
        return nullptr;
      }
      for (std::size_t k = 0; k < 3; ++k) {
        const tinyobj::index_t& idx = m.indices[offset + k];
        // A position is required, but -1 for the normal or texture coordinate means the corner has
        // none, so those two are tested against the upper bound only.
        if (idx.vertex_index < 0 || static_cast<std::size_t>(idx.vertex_index) >= positionCount ||
            idx.normal_index >= static_cast<int>(normalCount) ||
            idx.texcoord_index >= static_cast<int>(uvCount)) {
          error = "a face refers to a vertex, normal or texture coordinate that does not exist";
          return nullptr;
        }
        const auto key = std::make_tuple(idx.vertex_index, idx.normal_index, idx.texcoord_index);
        // The size before the append is the new vertex's index; a known key returns the index
        // stored earlier. A cube with one normal per side and no texture coordinates has 8
        // positions but 24 different corners, so it becomes 24 vertices and 36 triangle indices.
        auto [it, inserted] = unique.emplace(key, static_cast<int>(positions.size()));
        if (inserted) {
          // Limits the merged vertices, not the corners, and keeps every index well within int.
          if (positions.size() >= kMaxVertices) {
            error = "the mesh has too many vertices";
            return nullptr;
          }
          const auto v = static_cast<std::size_t>(idx.vertex_index) * 3;
          positions.emplace_back(attrib.vertices[v], attrib.vertices[v + 1], attrib.vertices[v + 2]);
          if (idx.normal_index >= 0) {
            const auto n = static_cast<std::size_t>(idx.normal_index) * 3;
            normals.emplace_back(attrib.normals[n], attrib.normals[n + 1], attrib.normals[n + 2]);
            anyNormal = true;
          } else {
            // A zero filler keeps `normals` as long as `positions`, so one index serves all three
            // arrays; `uvs` is padded likewise.
            normals.emplace_back(0.0f);
          }
          if (idx.texcoord_index >= 0) {
            const auto t = static_cast<std::size_t>(idx.texcoord_index) * 2;
            uvs.emplace_back(attrib.texcoords[t], attrib.texcoords[t + 1]);
            anyUv = true;
          } else {
            uvs.emplace_back(0.0f);
          }
        }
        triangles.push_back(it->second);
      }
      offset += 3;
    }
  }
  for (const Vector3& p : positions) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      error = "a vertex position is not a finite number";
      return nullptr;
    }
  }

  // Positions are gathered from face corners alone, so a file with "v" lines but no faces ends
  // here too.
  if (positions.empty()) {
    error = "the file holds no triangles";
    return nullptr;
  }

  auto mesh = Mesh::Create(name);
  if (positions.size() > static_cast<std::size_t>(Mesh::kMaxVertices16))
    mesh->SetIndexFormat(IndexFormat::UInt32);
  // Normals and texture coordinates are handed over only if at least one corner had them;
  // otherwise the arrays hold nothing but fillers.
  if (!mesh->SetVertices(positions) || (anyNormal && !mesh->SetNormals(normals)) ||
      (anyUv && !mesh->SetUVs(uvs))) {
    error = "the mesh data was refused";
    return nullptr;
  }
  // Submeshes are numbered by group position, not material id: if faces without a material come
  // first, they are submesh 0 and material 0 becomes submesh 1.
  mesh->SetSubMeshCount(static_cast<int>(std::max<std::size_t>(groups.size(), 1)));
  for (std::size_t g = 0; g < groups.size(); ++g) {
    if (!mesh->SetTriangles(groups[g], static_cast<int>(g))) {
      error = "the mesh data was refused";
      return nullptr;
    }
  }
  // Needs the triangles, so it follows SetTriangles. One normal in the file is enough to skip it.
  if (!anyNormal && !mesh->triangles().empty()) mesh->RecalculateNormals();
  mesh->RecalculateBounds();
  return mesh;
}

}  // namespace engine
