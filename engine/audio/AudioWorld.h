#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/RuntimeModule.h"

namespace engine {

class Runtime;
class AudioSource;
class AudioListener;

/// The audio model of one runtime: the live sources and listeners, the master volume and pause.
/// The frontend plays the sources and reports their positions back (it then switches
/// `SetAdvancesPlayback(false)`). Without a sound device this module advances every playing
/// source itself at each frame start by the frame's unscaled time times its effective pitch, and
/// drains the streams they play, so playing states end as they would with sound.
class AudioWorld : public RuntimeModule {
 public:
  explicit AudioWorld(Runtime& runtime);

  static AudioWorld& Current();

  const std::vector<AudioSource*>& sources() const { return sources_; }
  const std::vector<AudioListener*>& listeners() const { return listeners_; }
  /// The first live listener, or null.
  AudioListener* listener() const { return listeners_.empty() ? nullptr : listeners_.front(); }

  float masterVolume() const { return masterVolume_; }
  void SetMasterVolume(float volume);
  bool paused() const { return paused_; }
  void SetPaused(bool paused) { paused_ = paused; }

  bool advancesPlayback() const { return advancesPlayback_; }
  void SetAdvancesPlayback(bool advances) { advancesPlayback_ = advances; }

  void Add(AudioSource& s);
  void Remove(AudioSource& s);
  void Add(AudioListener& l);
  void Remove(AudioListener& l);

  /// How often a clip was played as a one-shot and when first (unscaled seconds since the start).
  struct OneShotCount {
    int count = 0;
    double firstTime = 0;
  };
  /// Called by AudioSource::PlayOneShot; the run report lists the counts by clip name.
  void RecordOneShot(const std::string& clip, double unscaledTime);
  const std::map<std::string, OneShotCount>& oneShots() const { return oneShots_; }

  /// Advances every source by `seconds` of real time (what BeginFrame does headless).
  void Advance(float seconds);

  void BeginFrame() override;

 private:
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::map<std::string, OneShotCount> oneShots_;
  std::vector<float> scratch_;  // stream samples drained headless
  float masterVolume_ = 1.0f;
  bool paused_ = false;
  bool advancesPlayback_ = true;
};

}  // namespace engine
