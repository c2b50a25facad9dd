#include <gtest/gtest.h>

#include <set>

#include "frontend/SurfaceVariants.h"
#include "tests/frontend/FrontendFixture.h"

namespace frontend_test {
namespace {

using frontend::SurfaceFeatures;

class SurfaceVariantsTest : public FrontendTest {};

// Every feature set has its own slot and its program builds: a combination no scene uses yet
// (an unlit textured item, a glossy mesh without normals under point lights) still draws.
TEST_F(SurfaceVariantsTest, EveryFeatureSetHasItsOwnProgramAndItBuilds) {
  Open();
  frontend::SurfaceVariants variants;
  std::set<int> indices;
  std::set<unsigned> programs;
  for (int bits = 0; bits < 64; ++bits) {
    for (const auto shadows : {SurfaceFeatures::Shadows::None, SurfaceFeatures::Shadows::Hard,
                               SurfaceFeatures::Shadows::Soft}) {
      SurfaceFeatures f;
      f.lit = bits & 1;
      f.texture = bits & 2;
      f.normals = bits & 4;
      f.sun = bits & 8;
      f.glossy = bits & 16;
      f.pointLights = bits & 32;
      f.shadows = shadows;
      const int index = f.Index();
      EXPECT_GE(index, 0);
      EXPECT_LT(index, SurfaceFeatures::kCount);
      indices.insert(index);
      const frontend::ShaderProgram& program = variants.Get(f);
      EXPECT_TRUE(program.valid()) << "feature bits " << bits << ", shadows " << static_cast<int>(shadows);
      programs.insert(program.id());
      EXPECT_EQ(&variants.Get(f), &program) << "a second request compiles again";
    }
  }
  EXPECT_EQ(indices.size(), static_cast<std::size_t>(SurfaceFeatures::kCount));
  EXPECT_EQ(programs.size(), static_cast<std::size_t>(SurfaceFeatures::kCount));
}

}  // namespace
}  // namespace frontend_test
