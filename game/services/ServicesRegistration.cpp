#include "game/services/ServicesRegistration.h"

#include "engine/content/ComponentRegistry.h"
#include "game/services/AdsManager.h"
#include "game/services/AdsMenu.h"
#include "game/services/AnalyticsManager.h"

void RegisterServicesComponents(engine::ComponentRegistry& registry) {
  registry.Register<AdsManager>("AdsManager")
      .Field("firstAds", &AdsManager::firstAds)
      .Method("ChangeAppReturnState", &AdsManager::ChangeAppReturnState);
  registry.Register<AdsMenu>("AdsMenu");
  registry.Register<AnalyticsManager>("AnalyticsManager");
}
