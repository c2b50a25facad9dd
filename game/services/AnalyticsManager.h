#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

/// Sends the game's usage events to the analytics service. The first instance created becomes
/// `instance` and survives scene loads; a later one is neither stored nor destroyed.
class AnalyticsManager : public engine::Component {
 public:
  static engine::Ref<AnalyticsManager> instance;

  const char* TypeName() const override { return "AnalyticsManager"; }

  /// Logs "event-<message>" and reports the event `message`. A failure of the service is logged
  /// ("Error report event telvaro <reason>") and goes no further.
  void ReportEvent(const std::string& message);

  /// Game shown: time runs (scale 1); hidden: time stops (scale 0). Nothing connects it.
  void OnGameShown(bool shown);

 protected:
  void Awake() override;
};
