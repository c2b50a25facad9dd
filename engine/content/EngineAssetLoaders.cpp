/*
 * Reads two kinds of JSON asset: audio mixers with exposed parameters, and post-processing
 * profiles with a list of effects. Both loaders parse ctx.bytes, name the asset after its path and
 * return null with ctx.error set when the document's structure is wrong. They treat bad entries
 * differently: one bad mixer parameter fails the whole asset, while a bad effect is reported and
 * skipped.
 */
#include <fmt/format.h>

#include <functional>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioMixer.h"
#include "engine/content/AssetCache.h"
#include "engine/content/AssetLoaders.h"
#include "engine/content/BuiltinLoaders.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentPath.h"
#include "engine/render/Bloom.h"
#include "engine/render/VolumeProfile.h"

namespace engine {


/// {"parameters": {"PitchBend": {"target": "Pitch", "default": 1}, ...}}; targets "None", "Pitch",
/// "VolumeDecibels".
std::shared_ptr<Object> LoadMixerAsset(AssetLoadContext& ctx) {
  nlohmann::json doc;
  if (!ParseJsonObject(ctx.bytes, doc, ctx.error)) return nullptr;
  auto mixer = AudioMixer::Create(ContentPath::AssetName(ctx.path));
  const auto params = doc.find("parameters");
  // A mixer without parameters is valid; the key may be left out.
  if (params == doc.end()) return mixer;
  if (!params->is_object()) {
    ctx.error = "\"parameters\" must be an object of named parameters";
    return nullptr;
  }
  static const std::map<std::string, MixerParameterTarget> kTargets = {
      {"None", MixerParameterTarget::None},
      {"Pitch", MixerParameterTarget::Pitch},
      {"VolumeDecibels", MixerParameterTarget::VolumeDecibels}};
  for (auto it = params->begin(); it != params->end(); ++it) {
    const nlohmann::json& p = it.value();
    // A value that is not an object has no members to search, so end() stands for "not found" and
    // the test below reports it like a missing target.
    const auto target = p.is_object() ? p.find("target") : p.end();
    const auto value = p.is_object() ? p.find("default") : p.end();
    const auto known =
        target != p.end() && target->is_string() ? kTargets.find(target->get<std::string>()) : kTargets.end();
    // The target is required and must match a name in the table exactly, including case. The
    // default may be left out, which gives 0, but must be a number when present: {"target":
    // "Pitch"} is accepted, {"target": "Pitch", "default": "1"} is not.
    if (known == kTargets.end() || (value != p.end() && !value->is_number())) {
      ctx.error = fmt::format(
          "parameters.{}: expected {{\"target\": \"None\"|\"Pitch\"|\"VolumeDecibels\", \"default\": "
          "number}}",
          it.key());
      return nullptr;
    }
    mixer->ExposeParameter(it.key(), known->second, value != p.end() ? value->get<float>() : 0.0f);
  }
  return mixer;
}

/// {"effects": [{"type": "Bloom", "intensity": 2, ...}, ...]}: a post-processing profile.
std::shared_ptr<Object> LoadVolumeProfileAsset(AssetLoadContext& ctx) {
  nlohmann::json doc;
  if (!ParseJsonObject(ctx.bytes, doc, ctx.error)) return nullptr;
  using Adder = std::function<VolumeComponent&(VolumeProfile&)>;
  // Maps the "type" name to a function that adds the effect to the profile and returns it. The
  // name is also the key for the registry lookup below, so it has to match the registered type
  // name.
  static const std::map<std::string, Adder> kEffects = {
      {"Bloom", [](VolumeProfile& p) -> VolumeComponent& { return p.Add<Bloom>(); }}};
  auto profile = VolumeProfile::Create(ContentPath::AssetName(ctx.path));
  const auto effects = doc.find("effects");
  if (effects == doc.end()) return profile;
  if (!effects->is_array()) {
    ctx.error = "\"effects\" must be a list";
    return nullptr;
  }
  // ReadContext needs a registry even when the load context has none. This one is static so that
  // the reference stays valid.
  static const ComponentRegistry kNoTypes;
  ReadContext read(ctx.registry ? *ctx.registry : kNoTypes, ctx.path);
  read.SetAssets(&ctx.cache);
  for (std::size_t i = 0; i < effects->size(); ++i) {
    auto key = read.Key("effects");
    auto index = read.Index(i);
    const nlohmann::json& e = (*effects)[i];
    const auto type = e.is_object() ? e.find("type") : e.end();
    const auto adder =
        type != e.end() && type->is_string() ? kEffects.find(type->get<std::string>()) : kEffects.end();
    if (adder == kEffects.end()) {
      read.Fail("expected an effect {\"type\": \"Bloom\", ...}");
      continue;
    }
    // Added before the registry is asked, so an effect whose type is not registered is still in
    // the profile, with default values.
    VolumeComponent& effect = adder->second(*profile);
    const TypeInfo* info = ctx.registry ? ctx.registry->Find(adder->first) : nullptr;
    if (!info || info->kind != TypeKind::Asset) {
      read.Warn(fmt::format("{} is not registered; its fields keep their defaults", adder->first));
      continue;
    }
    // info can be non-null only when ctx.registry is, so the pointer needs no test of its own
    // here. "type" has already picked the effect and is not one of its fields.
    ctx.registry->ReadFields(*info, info->castAsset(effect), e, read, {"type"});
  }
  return profile;
}

}  // namespace engine
