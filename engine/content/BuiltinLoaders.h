#pragma once

#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AssetLoaders;
class Mesh;
class Texture2D;

/// Registers the engine's asset loaders, in the order a path without ending tries them:
/// ".template.json" (Template), ".asset.json" (data asset of a registered type), ".material.json"
/// (Material), ".mixer.json" (AudioMixer), ".volume.json" (VolumeProfile), ".obj" (Mesh), ".png"
/// (Texture2D), ".wav" (AudioClip); and the conversion of a texture into a sprite of the whole
/// image where a sprite field names a PNG.
void RegisterBuiltinLoaders(AssetLoaders& loaders);

struct AssetLoadContext;
class Object;
/// Parses asset text that must be one JSON object; false with `error` (the parser's message, or
/// "expected a JSON object") otherwise.
bool ParseJsonObject(const std::string& bytes, nlohmann::json& out, std::string& error);
/// {"parameters": {"PitchBend": {"target": "Pitch", "default": 1}}}: an audio mixer.
std::shared_ptr<Object> LoadMixerAsset(AssetLoadContext& ctx);
/// {"effects": [{"type": "Bloom", "intensity": 2}]}: a post-processing profile.
std::shared_ptr<Object> LoadVolumeProfileAsset(AssetLoadContext& ctx);

/// A mesh from Wavefront OBJ text: positions, normals and texture coordinates, faces triangulated.
/// Coordinates are taken as they are in the engine's space and faces keep their order. Material
/// libraries are not read. Null with `error` for a malformed file.
std::shared_ptr<Mesh> LoadObjMesh(const std::string& text, const std::string& name, std::string& error);

/// A texture from PNG bytes (8-bit RGBA, rows turned so that row 0 is the bottom one). Images
/// wider or taller than 16384 pixels, or of more than 16M pixels, are refused.
std::shared_ptr<Texture2D> LoadPngTexture(const std::string& bytes, const std::string& name,
                                          std::string& error);

/// The pixel size a PNG file declares in its header, read without decoding it; false when the
/// bytes are not a PNG file with a well-formed header.
bool PngImageSize(const std::string& bytes, int& width, int& height);

}  // namespace engine
