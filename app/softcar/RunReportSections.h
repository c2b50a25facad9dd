#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Runtime;
}

namespace softcar {

/// The report sections that show the engine's models at the end of a run, for scene tests that
/// check what the game did without a frontend:
/// - `scenes` {`loads`: [{`name`, `index`, `frame`}], `active`}: every scene load (frame 0 is the
///   first scene, before the first frame; else the frame at whose end it loaded);
/// - `display` {`width`, `height`, `fullScreen`, `targetFrameRate`, `vsync`};
/// - `quality` {`level` (index), `levelName`, `lodBias`, `textureLimit`, `msaa`, `shadowDistance`,
///   `cascades`, `renderScale`, `hdr`, `shadows`}: the pipeline values come from the current
///   level's standard pipeline asset (null without one); `shadows` lists every live light as
///   {`light` (object name), `type` ("None", "Hard", "Soft")};
/// - `postProcessing` {`profile`, `bloom`}: the profile of the live global volume of highest
///   priority (null for none) and whether it holds an active bloom effect;
/// - `audio` {`masterVolume`, `oneShots`: {clip: {`count`, `firstT`}}, `loops`: [{`clip`,
///   `volume`, `pitch`}]}: one-shots played during the run (firstT: unscaled time of the frame),
///   and the looping clips and endless streams playing at the end;
/// - `preferences`: every key of the preference store at the end with its value;
/// - `application` {`openedUrls`, `quit`};
/// - `input` {`clicks`: [{`path`, `t`, `hit`, `drag`}]}: every scripted click and drag press.
void WriteModelSections(engine::Runtime& runtime, nlohmann::json& report);

}  // namespace softcar
