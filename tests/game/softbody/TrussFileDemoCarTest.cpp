#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/softbody/TrussFile.h"
#include "tests/support/TempDir.h"

namespace {

// The project's fixed step and the soft body's default stiffness multiplier.
constexpr float kFixedStep = 0.02f;
constexpr float kStiffnessModifier = 2.0f;

TEST(DemoCarTruss, LoadsCleanlyAndIsStableAtTheFixedStep) {
  engine::LogCapture log;
  const auto truss = LoadTrussFile(testing_support::ContentDir() / "trusses" / "democar.truss.json",
                                   "trusses/democar.truss.json");
  ASSERT_NE(truss, nullptr) << (log.Lines().empty() ? "" : log.Lines()[0].text);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(truss->name(), "democar");

  EXPECT_GE(truss->nodeCount(), 60);
  EXPECT_LE(truss->nodeCount(), 500);
  float mass = 0.0f;
  for (const float m : truss->nodeMass) {
    EXPECT_GT(m, 0.0f);
    mass += m;
  }
  EXPECT_GE(mass, 1000.0f);
  EXPECT_LE(mass, 1500.0f);

  // The link solver changes a link's length by (k x deviation + damping x rate) x step per pass and
  // diverges once (k + damping) x step reaches 2; keep a clear margin. A creep threshold of a few
  // centimetres keeps the resting body from sagging while letting hard hits dent it.
  ASSERT_GT(truss->linkCount(), 0);
  for (int i = 0; i < truss->linkCount(); ++i) {
    SCOPED_TRACE(testing::Message() << "link " << i);
    const float k = truss->linkStiffness[i] * kStiffnessModifier;
    EXPECT_GT(k, 0.0f);
    EXPECT_LE(k * kFixedStep, 1.2f);
    EXPECT_GE(truss->linkDamping[i], 0.0f);
    EXPECT_LT((k + truss->linkDamping[i]) * kFixedStep, 1.5f);
    EXPECT_GE(truss->linkElastic[i], 0.01f);
    EXPECT_LE(truss->linkElastic[i], 0.1f);
    EXPECT_GT(truss->linkLength[i], 1e-3f);
    if (testing::Test::HasFailure()) break;
  }

  EXPECT_GT(truss->faceCount(), 0);
  for (const char* set : {"WheelFL", "WheelFR", "WheelBL", "WheelBR", "BodyFront", "BodyBack", "BodyLeft",
                          "BodyRight", "Roof"}) {
    const std::vector<int>* nodes = truss->FindNodeSet(set);
    ASSERT_NE(nodes, nullptr) << set;
    EXPECT_FALSE(nodes->empty()) << set;
  }
}

}  // namespace
