/*
 * Makes the service components known to the content registry by name and queues the analytics
 * activation as a start-up hook.
 */
#include "game/services/ServicesRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Runtime.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsMenu.h"
#include "game/services/AdsRunStats.h"
#include "game/services/AnalyticsActivator.h"
#include "game/services/AnalyticsManager.h"

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
  registry.Register<AdsManager>("AdsManager")
      .Field("firstAds", &AdsManager::firstAds)
      .Method("ChangeAppReturnState", &AdsManager::ChangeAppReturnState);
  registry.Register<AdsMenu>("AdsMenu");
  registry.Register<AnalyticsManager>("AnalyticsManager");
}

void RegisterServicesStartup(engine::Runtime& runtime) {
  runtime.AddStartupHook("analytics", [](engine::Runtime& rt) {
    // Requested here so the "ads" and "analytics" report sections are registered even in a run
    // where no AdsManager is ever created.
    rt.Module<AdsRunStats>();
    AnalyticsActivator::Activate();
  });
}
