/*
 * With no key in the environment, analytics activates and its first-activation option is present
 * and false; with a key that is not UUID text it stays off and a single warning names the
 * variable, never its value.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Analytics.h"
#include "game/services/AnalyticsActivator.h"
#include "tests/engine/services/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace {

TEST(AnalyticsActivator, ActivatesWithTheOptionPresentAndFalse) {
  testing_support::ScopedEnv unset("SOFTCAR_ANALYTICS_KEY", std::nullopt);
  testing_support::TempDir data;
  engine::Runtime rt{engine::RuntimeOptions{testing_support::ContentDir(), data.path()}};
  AnalyticsActivator::Activate();
  const auto& client = rt.Module<engine::AnalyticsModule>();
  EXPECT_TRUE(client.activated());
  // An ASSERT, because the next line dereferences the optional and must not run when it is empty.
  ASSERT_TRUE(client.firstActivationCountsAsUpdate().has_value());
  EXPECT_FALSE(*client.firstActivationCountsAsUpdate());
}

TEST(AnalyticsActivator, AKeyThatIsNotUuidTextLeavesAnalyticsOffWithoutShowingTheKey) {
  testing_support::ScopedEnv badKey("SOFTCAR_ANALYTICS_KEY", std::string("secret-but-not-a-uuid"));
  testing_support::TempDir data;
  engine::Runtime rt{engine::RuntimeOptions{testing_support::ContentDir(), data.path()}};
  // The capture is in place before Activate runs, since the warning is raised during that call.
  engine::LogCapture log;
  AnalyticsActivator::Activate();
  EXPECT_FALSE(rt.Module<engine::AnalyticsModule>().activated());
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "SOFTCAR_ANALYTICS_KEY"), 1u);
  EXPECT_FALSE(log.Contains("secret-but-not-a-uuid"));
}

}  // namespace
