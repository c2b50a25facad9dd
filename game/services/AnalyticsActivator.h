#pragma once

/// Activates the analytics service once, before the first scene loads: with the application's API
/// key (a setting, see engine::AnalyticsModule::ReadKeySetting) and the option that counts the
/// first activation as an update set to false. A key that is not UUID text leaves the service off,
/// with one warning naming the setting (never the key itself).
class AnalyticsActivator {
 public:
  static void Activate();
};
