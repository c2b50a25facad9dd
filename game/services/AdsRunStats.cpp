/*
 * Registers two report sections whose callbacks read the modules when they are called, not when
 * they are registered. Figures therefore reflect the state at report time, and a client that does
 * not exist yields defaults instead of an error.
 */
#include "game/services/AdsRunStats.h"

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/services/AdMediation.h"
#include "engine/services/Analytics.h"

AdsRunStats::AdsRunStats(engine::Runtime& runtime) {
  // The callback holds `this` and the runtime by reference, so both must still be alive when the
  // report is made.
  runtime.AddReportContributor("ads", [this, &runtime](nlohmann::json& section) {
    // FindModule may give null, hence the fallback on each line that uses the client.
    const auto* client = runtime.FindModule<engine::AdMediationModule>();
    const engine::AdMediationModule::Counts counts = client ? client->counts() : engine::AdMediationModule::Counts{};
    section["initialized"] = client != nullptr && client->initialized();
    section["interstitialsShown"] = counts.interstitialsShown;
    section["rewardedShown"] = counts.rewardedShown;
    section["rewardedCompleted"] = counts.rewardedCompleted;
    section["rewardedClosedEarly"] = counts.rewardedClosedEarly;
    section["loadFailures"] = counts.loadFailures;
    section["appReturn"] = client != nullptr && client->appReturnEnabled();
    section["showing"] = client != nullptr && client->showing();
    section["grants"] = grants;
  });
  runtime.AddReportContributor("analytics", [&runtime](nlohmann::json& section) {
    const auto* client = runtime.FindModule<engine::AnalyticsModule>();
    section["activated"] = client != nullptr && client->activated();
    const auto option = client ? client->firstActivationCountsAsUpdate() : std::nullopt;
    // Three outcomes: true or false when an option was given, JSON null when there is no client or
    // no option.
    section["firstActivationCountsAsUpdate"] = option ? nlohmann::json(*option) : nlohmann::json(nullptr);
    section["events"] = client ? client->reportedEvents() : 0;
    section["failedReports"] = client ? client->failedReports() : 0;
  });
}
