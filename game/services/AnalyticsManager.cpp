/*
 * Passes events from game code to the analytics module, logging each one first, and can stop or
 * resume game time.
 */
#include "game/services/AnalyticsManager.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/services/Analytics.h"

engine::Ref<AnalyticsManager> AnalyticsManager::instance;

void AnalyticsManager::Awake() {
  if (instance) return;
  instance = this;
  engine::DontDestroyOnLoad(gameObject());
}

void AnalyticsManager::ReportEvent(const std::string& message) {
  // Keeps a failure away from callers: an exception escaping into AdsManager::Grant would skip the
  // reset of `videoFinished`, and Update would grant again.
  try {
    engine::Log::Info("event-" + message);
    engine::Runtime::Current().Module<engine::AnalyticsModule>().ReportEvent(message);
  } catch (const std::exception& failure) {
    engine::Log::Warning(std::string("Error report event telvaro ") + failure.what());
  }
}

void AnalyticsManager::OnGameShown(bool shown) { engine::Time::SetTimeScale(shown ? 1.0f : 0.0f); }
