/*
 * Reads the key setting from the runtime's content root and passes it to the analytics module; a
 * refused key is only logged, so start-up goes on without analytics.
 */
#include "game/services/AnalyticsActivator.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"

void AnalyticsActivator::Activate() {
  engine::Runtime& runtime = engine::Runtime::Current();
  const engine::AnalyticsKeySetting key = engine::AnalyticsModule::ReadKeySetting(runtime.options().contentRoot);
  engine::AnalyticsConfig config;
  config.apiKey = key.apiKey;
  config.firstActivationCountsAsUpdate = false;
  if (!runtime.Module<engine::AnalyticsModule>().Activate(config)) {
    engine::Log::Warning("Analytics: the API key from {} is not UUID text; analytics stays off", key.source);
  }
}
