/*
 * Turns the engine's state at the time of the call into JSON for the run report. Each helper reads
 * one or more runtime modules and returns a finished value, and WriteModelSections stores that
 * value under its section key. The helpers share no state, so their order does not matter. A value
 * that cannot be had is written as null, and an empty list stays an empty array or object, so
 * apart from the preferences, whose keys come from the store, a section has the same top-level
 * keys in every run.
 */
#include "app/softcar/RunReportSections.h"

#include <variant>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"
#include "engine/render/Bloom.h"
#include "engine/render/DisplayState.h"
#include "engine/render/Light.h"
#include "engine/render/QualityState.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/StandardPipelineAsset.h"
#include "engine/render/Volume.h"
#include "engine/render/VolumeProfile.h"
#include "engine/services/Application.h"

namespace softcar {
namespace {

using json = nlohmann::json;

// None leaves the switch and shares the last return with any value outside the enum, so the result
// is never a null pointer.
const char* ShadowName(engine::LightShadows shadows) {
  switch (shadows) {
    case engine::LightShadows::Hard:
      return "Hard";
    case engine::LightShadows::Soft:
      return "Soft";
    case engine::LightShadows::None:
      break;
  }
  return "None";
}

json Scenes(const engine::Runtime& runtime) {
  // Made an array up front: a default json is null, and a run without loads would then report null
  // instead of [].
  json loads = json::array();
  for (const engine::SceneLoadRecord& load : runtime.sceneLoads()) {
    loads.push_back({{"name", load.name}, {"index", load.buildIndex}, {"frame", load.frame}});
  }
  return {{"loads", std::move(loads)}, {"active", runtime.activeScene().name}};
}

json Display(engine::Runtime& runtime) {
  const auto& display = runtime.Module<engine::DisplayState>();
  return {{"width", display.width()},
          {"height", display.height()},
          {"fullScreen", display.fullScreen()},
          {"targetFrameRate", display.targetFrameRate()},
          {"vsync", runtime.Module<engine::QualityState>().vSyncCount()}};
}

json Quality(engine::Runtime& runtime) {
  const auto& quality = runtime.Module<engine::QualityState>();
  const auto* pipeline = dynamic_cast<const engine::StandardPipelineAsset*>(quality.renderPipeline());
  const auto& levels = quality.levels();
  // The cast makes a negative level a huge index, so the one upper-bound test below covers both
  // ends: with 3 levels, -1 and 3 both give a null name.
  const auto level = static_cast<std::size_t>(quality.level());
  json shadows = json::array();
  for (const engine::Light* light : runtime.Module<engine::RenderWorld>().lights()) {
    shadows.push_back({{"light", light->gameObject().name()}, {"type", ShadowName(light->shadows())}});
  }
  return {{"level", quality.level()},
          {"levelName", level < levels.size() ? json(levels[level].name) : json()},
          {"lodBias", quality.lodBias()},
          {"textureLimit", quality.masterTextureLimit()},
          {"msaa", pipeline ? json(pipeline->msaaSampleCount()) : json()},
          {"shadowDistance", pipeline ? json(pipeline->shadowDistance()) : json()},
          {"cascades", pipeline ? json(pipeline->shadowCascadeCount()) : json()},
          {"renderScale", pipeline ? json(pipeline->renderScale()) : json()},
          {"hdr", pipeline ? json(pipeline->supportsHDR()) : json()},
          {"shadows", std::move(shadows)}};
}

json PostProcessing(engine::Runtime& runtime) {
  const engine::Volume* chosen = nullptr;
  for (const engine::Volume* volume : runtime.Module<engine::RenderWorld>().volumes()) {
    // Volumes without a profile are dropped before priorities are compared, so an empty one of
    // high priority cannot hide a lower one that has settings.
    if (!volume->isGlobal() || !volume->profile()) continue;
    // With >= the later volume wins a tie: priorities 0, 2, 2 choose the third.
    if (!chosen || volume->priority() >= chosen->priority()) chosen = volume;
  }
  if (!chosen) return {{"profile", nullptr}, {"bloom", false}};
  const engine::Bloom* bloom = chosen->profile()->Get<engine::Bloom>();
  return {{"profile", chosen->profile()->name()}, {"bloom", bloom != nullptr && bloom->active()}};
}

json Audio(engine::Runtime& runtime) {
  const auto& audio = runtime.Module<engine::AudioWorld>();
  json oneShots = json::object();
  // Keyed by clip, so repeated shots of one clip share an entry and show up in its count.
  for (const auto& [clip, shots] : audio.oneShots()) {
    oneShots[clip] = {{"count", shots.count}, {"firstT", shots.firstTime}};
  }
  json loops = json::array();
  for (const engine::AudioSource* source : audio.sources()) {
    if (!source->isPlaying()) continue;
    const bool stream = source->stream() != nullptr;
    // A source without a stream needs both the loop flag and a clip; a clip playing once is left
    // out. This test also guarantees that clip() is non-null where its name is read below.
    if (!stream && !(source->loop() && source->clip())) continue;
    loops.push_back({{"clip", stream ? std::string("stream") : source->clip()->name()},
                     {"object", source->gameObject().name()},
                     {"volume", source->volume()},
                     {"pitch", source->pitch()}});
  }
  return {{"masterVolume", audio.masterVolume()}, {"oneShots", std::move(oneShots)}, {"loops", std::move(loops)}};
}

json Preferences(engine::Runtime& runtime) {
  json out = json::object();
  for (const auto& [key, value] : runtime.Module<engine::ApplicationModule>().preferences().values()) {
    // The stored value is a variant; the generic lambda assigns whichever type it holds, so
    // numbers stay numbers and text stays text in the report.
    std::visit([&out, &key](const auto& v) { out[key] = v; }, value);
  }
  return out;
}

json Application(engine::Runtime& runtime) {
  const auto& info = runtime.Module<engine::ApplicationModule>().info();
  return {{"openedUrls", info.openedUrls()}, {"quit", info.QuitRequested()}};
}

json Input(engine::Runtime& runtime) {
  json clicks = json::array();
  // A run without scripted input has no script, and clicks stays [].
  if (const engine::ScriptedInput* script = runtime.Module<engine::InputModule>().script()) {
    for (const engine::ScriptedPressRecord& press : script->presses()) {
      clicks.push_back({{"path", press.path}, {"t", press.time}, {"hit", press.hit}, {"drag", press.drag}});
    }
  }
  return {{"clicks", std::move(clicks)}};
}

}  // namespace

void WriteModelSections(engine::Runtime& runtime, json& report) {
  report["scenes"] = Scenes(runtime);
  report["display"] = Display(runtime);
  report["quality"] = Quality(runtime);
  report["postProcessing"] = PostProcessing(runtime);
  report["audio"] = Audio(runtime);
  report["preferences"] = Preferences(runtime);
  report["application"] = Application(runtime);
  report["input"] = Input(runtime);
}

}  // namespace softcar
