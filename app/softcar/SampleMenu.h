#pragma once

#include <string>

#include "engine/core/Component.h"

namespace softcar {

/// The engine sample scene's small menu, for runs that drive the UI by scripted clicks and drags:
/// its buttons and slider call these methods. At its creation it counts the run in the
/// preference "sampleRuns" (read, plus one, saved), so a run seeded with --preferences shows
/// that the seeded store was there before the scene.
class SampleMenu : public engine::Component {
 public:
  /// Ends the run after this frame (Application.Quit).
  void Quit();
  /// Asks the application to open `url` (recorded instead in a headless run).
  void OpenPage(std::string url);
  /// Stores the slider's value as the preference "sampleLevel" and saves the store.
  void SetLevel(float level);

  const char* TypeName() const override { return "SampleMenu"; }

 protected:
  void Awake() override;
};

}  // namespace softcar
