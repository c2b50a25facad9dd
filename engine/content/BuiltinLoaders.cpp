/*
 * Supplies loader functions for the built-in file kinds and ties them to their endings. Each
 * loader gets an AssetLoadContext and reports failure by returning null with a reason in
 * ctx.error, to which the cache adds the path. The JSON loaders here go through ParseJsonObject
 * and then hand the cache to a ReadContext for fields that name other assets. The mesh, texture
 * and sound loaders pass the raw bytes to a decoder and name the result after the path.
 */
#include "engine/content/BuiltinLoaders.h"

#include <fmt/format.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavReader.h"
#include "engine/content/AssetCache.h"
#include "engine/content/AssetLoaders.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPath.h"
#include "engine/content/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {


// shared_from_this throws unless the cache is held by a shared pointer, so templates cannot be
// loaded through a cache on the stack.
std::shared_ptr<Object> LoadTemplate(AssetLoadContext& ctx) {
  return Template::Parse(ctx.bytes, ctx.path, ctx.cache.shared_from_this(), ctx.error);
}

/// {"type": "Norvane::Cars_SO", ...fields}: a new asset of that registered type.
std::shared_ptr<Object> LoadDataAsset(AssetLoadContext& ctx) {
  nlohmann::json doc;
  if (!ParseJsonObject(ctx.bytes, doc, ctx.error)) return nullptr;
  const auto typeIt = doc.find("type");
  if (typeIt == doc.end() || !typeIt->is_string()) {
    ctx.error = "a data asset needs a \"type\" name";
    return nullptr;
  }
  const std::string& typeName = typeIt->get_ref<const std::string&>();
  // A null registry is treated like an unknown type, so the code below the check can dereference
  // ctx.registry.
  const TypeInfo* type = ctx.registry ? ctx.registry->Find(typeName) : nullptr;
  // A registered type of another kind is refused with the same message as an unregistered one.
  if (!type || type->kind != TypeKind::Asset) {
    ctx.error = fmt::format("unknown data asset type \"{}\"", typeName);
    return nullptr;
  }
  std::shared_ptr<ScriptableObject> asset = type->create();
  asset->SetName(ContentPath::AssetName(ctx.path));
  ReadContext read(*ctx.registry, ctx.path);
  read.SetAssets(&ctx.cache);
  // The last argument names the key this function has already used to choose the type.
  ctx.registry->ReadFields(*type, type->castAsset(*asset), doc, read, {"type"});
  return asset;
}

/// {"shader": name, "color": [r, g, b, a], "mainTexture": path, "colors": {property: colour},
///  "floats": {property: number}, "textures": {property: path}, "renderQueue": n}.
std::shared_ptr<Object> LoadMaterial(AssetLoadContext& ctx) {
  nlohmann::json doc;
  if (!ParseJsonObject(ctx.bytes, doc, ctx.error)) return nullptr;
  // ReadContext is built from a registry reference, so a default-constructed one stands in when
  // the context has none; being static, it outlives every load.
  static const ComponentRegistry kNoTypes;
  ReadContext read(ctx.registry ? *ctx.registry : kNoTypes, ctx.path);
  read.SetAssets(&ctx.cache);
  auto material = Material::Create(ContentPath::AssetName(ctx.path));
  // This JSON type keeps its keys sorted, so properties are applied alphabetically and not in file
  // order: "color" comes before "colors", and both before "shader". A value that cannot be read
  // leaves its property unset and the loop goes on, so any JSON object yields a material.
  for (auto it = doc.begin(); it != doc.end(); ++it) {
    auto scope = read.Key(it.key());
    const nlohmann::json& v = it.value();
    if (it.key() == "shader") {
      std::string shader;
      if (FieldCodec<std::string>::Read(v, shader, read)) material->SetShader(std::move(shader));
    } else if (it.key() == "color") {
      Color c;
      if (FieldCodec<Color>::Read(v, c, read)) material->SetColor(c);
    } else if (it.key() == "mainTexture") {
      std::shared_ptr<Texture2D> t;
      if (FieldCodec<std::shared_ptr<Texture2D>>::Read(v, t, read)) material->SetMainTexture(std::move(t));
    } else if (it.key() == "renderQueue") {
      // The initial value never reaches the material, because the setter runs only after a
      // successful read.
      int queue = -1;
      if (FieldCodec<int>::Read(v, queue, read)) material->SetRenderQueue(queue);
    } else if ((it.key() == "colors" || it.key() == "floats" || it.key() == "textures") && v.is_object()) {
      for (auto p = v.begin(); p != v.end(); ++p) {
        auto property = read.Key(p.key());
        if (it.key() == "colors") {
          Color c;
          if (FieldCodec<Color>::Read(p.value(), c, read)) material->SetColor(p.key(), c);
        } else if (it.key() == "floats") {
          float f = 0.0f;
          if (FieldCodec<float>::Read(p.value(), f, read)) material->SetFloat(p.key(), f);
        } else {
          std::shared_ptr<Texture2D> t;
          if (FieldCodec<std::shared_ptr<Texture2D>>::Read(p.value(), t, read))
            material->SetTexture(p.key(), t);
        }
      }
    } else if (it.key() == "colors" || it.key() == "floats" || it.key() == "textures") {
      read.Fail("expected an object of properties");
    } else {
      // An unknown key gives only a warning, so a misspelt one does not stop the material from
      // loading.
      read.Warn(fmt::format("unknown key \"{}\"", it.key()));
    }
  }
  return material;
}

std::shared_ptr<Object> LoadObj(AssetLoadContext& ctx) {
  // The decoder writes its reason straight into ctx.error, where the cache picks it up.
  return LoadObjMesh(ctx.bytes, ContentPath::AssetName(ctx.path), ctx.error);
}

std::shared_ptr<Object> LoadPng(AssetLoadContext& ctx) {
  return LoadPngTexture(ctx.bytes, ContentPath::AssetName(ctx.path), ctx.error);
}

std::shared_ptr<Object> LoadWav(AssetLoadContext& ctx) {
  // Only a view of ctx.bytes, reinterpreted because ParseWav takes unsigned bytes. The decoded
  // samples are a separate vector, so nothing in the clip points back into the file.
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(ctx.bytes.data()),
                                            ctx.bytes.size());
  std::optional<WavData> wav = ParseWav(bytes, ctx.error);
  if (!wav) return nullptr;
  return AudioClip::Create(ContentPath::AssetName(ctx.path), std::move(wav->samples), wav->channels,
                           wav->frequency);
}

}  // namespace

// Changing the order of these calls changes which file a path without ending finds: with both
// "ui/icon.obj" and "ui/icon.png" present, "ui/icon" gives the mesh.
void RegisterBuiltinLoaders(AssetLoaders& loaders) {
  // No plain ".json" is registered here, so a file such as "scenes/boot.scene.json" matches none
  // of these loaders.
  loaders.Register(".template.json", LoadTemplate);
  loaders.Register(".asset.json", LoadDataAsset);
  loaders.Register(".material.json", LoadMaterial);
  loaders.Register(".mixer.json", LoadMixerAsset);
  loaders.Register(".volume.json", LoadVolumeProfileAsset);
  loaders.Register(".obj", LoadObj);
  loaders.Register(".png", LoadPng);
  loaders.Register(".wav", LoadWav);
  // Reached through AssetCache::LoadFor when a sprite is wanted and the file holds a texture. A 64
  // by 32 image gives Rect(0, 0, 64, 32), and the cache keeps the sprite for later requests.
  loaders.Conversion<Texture2D, Sprite>([](const std::shared_ptr<Texture2D>& texture) {
    return Sprite::Create(texture, Rect(0.0f, 0.0f, static_cast<float>(texture->width()),
                                        static_cast<float>(texture->height())));
  });
}

bool ParseJsonObject(const std::string& bytes, nlohmann::json& out, std::string& error) {
  try {
    // `out` is assigned only if the whole text parses; after a syntax fault it keeps its former
    // value.
    out = nlohmann::json::parse(bytes);
  } catch (const nlohmann::json::exception& e) {  // a syntax fault, or a number beyond double range
    error = e.what();
    return false;
  }
  // An array or a bare number is valid JSON too, but the loaders look up and iterate named keys,
  // so it is refused here. In that case `out` already holds the parsed value although the result
  // is false.
  if (!out.is_object()) {
    error = "expected a JSON object";
    return false;
  }
  return true;
}

}  // namespace engine
