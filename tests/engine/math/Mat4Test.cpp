/*
 * Checks the matrix helpers that place, invert, view and project points. Matrices act on column
 * vectors, so the right-hand factor of a product applies first, and indexing goes by column, then
 * row. View space looks along +z, a convention the look-at and perspective matrices must share for
 * their product to work.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/ext/matrix_transform.hpp>

#include "engine/math/Mat4.h"
#include "engine/math/Quat.h"
#include "tests/engine/math/MathTestUtil.h"

namespace {

using engine::Mat4;
using engine::Matrix4x4;
using engine::Quat;
using engine::Vec3;
using engine::Vector3;
using math_test::Near;

bool MatricesNear(const Matrix4x4& a, const Matrix4x4& b, float tolerance = 1e-5f) {
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r)
      if (std::fabs(a[c][r] - b[c][r]) > tolerance) return false;
  return true;
}

TEST(Mat4, TrsScalesThenRotatesThenMoves) {
  const Vector3 position{10, 20, 30};
  const Matrix4x4 m = Mat4::TRS(position, Quat::Euler(0, 90, 0), {2, 3, 4});
  // (1, 0, 0) -> scaled (2, 0, 0) -> turned to (0, 0, -2) -> moved.
  EXPECT_TRUE(Near(Mat4::MultiplyPoint(m, {1, 0, 0}), {10, 20, 28}));
  // (0, 0, 1) is scaled to (0, 0, 4), turned to (4, 0, 0) and then moved.
  EXPECT_TRUE(Near(Mat4::MultiplyPoint3x4(m, {0, 0, 1}), {14, 20, 30}));
  // Directions ignore the translation, so only the y scale of 3 shows.
  EXPECT_TRUE(Near(Mat4::MultiplyVector(m, {0, 1, 0}), {0, 3, 0}));
  EXPECT_TRUE(MatricesNear(
      m, Mat4::Translate(position) * Mat4::Rotate(Quat::Euler(0, 90, 0)) * Mat4::Scale({2, 3, 4})));
}

TEST(Mat4, InverseUndoesTheTransformAndIsZeroWhenSingular) {
  const Matrix4x4 m = Mat4::TRS({1, -2, 3}, Quat::Euler(20, 130, -45), {0.5f, 2, 3});
  EXPECT_TRUE(MatricesNear(Mat4::Inverse(m) * m, Mat4::identity));
  const Vector3 p{4, 5, -6};
  EXPECT_TRUE(Near(Mat4::MultiplyPoint(Mat4::Inverse(m), Mat4::MultiplyPoint(m, p)), p, 1e-4f));
  // A y scale of 0 flattens space, so no inverse exists and the zero matrix is returned.
  EXPECT_EQ(Mat4::Inverse(Mat4::TRS(p, Quat::identity, {1, 0, 1})), Mat4::zero);

  // Normals through the transpose of the inverse stay perpendicular to transformed tangents.
  const Vector3 tangent = Vec3::Normalize({1, 1, 0});
  // Perpendicular to the tangent: 1 * 1 + 1 * -1 = 0. The uneven scale in m would break that if
  // normals were transformed like tangents.
  const Vector3 normal = Vec3::Normalize({1, -1, 0});
  const float dot =
      Vec3::Dot(Mat4::MultiplyVector(m, tangent), Mat4::MultiplyVector(Mat4::TransposeInverse(m), normal));
  EXPECT_NEAR(dot, 0.0f, 1e-5f);
}

TEST(Mat4, MultiplyPointDividesByW) {
  Matrix4x4 m = Mat4::identity;
  // With w = 2 the full multiply halves the point, while the 3x4 form skips the division.
  m[3][3] = 2.0f;
  EXPECT_TRUE(Near(Mat4::MultiplyPoint(m, {2, 4, 6}), {1, 2, 3}));
  EXPECT_TRUE(Near(Mat4::MultiplyPoint3x4(m, {2, 4, 6}), {2, 4, 6}));
}

TEST(Mat4, PerspectiveMapsViewSpacePlusZToOpenGlClipSpace) {
  const float fov = 60.0f, aspect = 16.0f / 9.0f, nearPlane = 0.3f, farPlane = 1000.0f;
  const Matrix4x4 p = Mat4::Perspective(fov, aspect, nearPlane, farPlane);
  // Half the visible height at distance 1, about 0.577 for 60 degrees; at distance 10 the top edge
  // lies ten times as high and must map to y = 1.
  const float halfHeight = std::tan(fov * 0.5f * engine::Mathf::Deg2Rad);

  const Vector3 centre = Mat4::MultiplyPoint(p, {0, 0, 5});
  EXPECT_NEAR(centre.x, 0, 1e-6f);
  EXPECT_NEAR(centre.y, 0, 1e-6f);
  EXPECT_GT(centre.z, -1.0f);
  EXPECT_LT(centre.z, 1.0f);
  // Depth runs from -1 at the near plane to 1 at the far plane.
  EXPECT_NEAR(Mat4::MultiplyPoint(p, {0, 0, nearPlane}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(Mat4::MultiplyPoint(p, {0, 0, farPlane}).z, 1.0f, 1e-5f);
  EXPECT_TRUE(
      Near(Mat4::MultiplyPoint(p, {0, halfHeight * 10, 10}), {0, 1, Mat4::MultiplyPoint(p, {0, 0, 10}).z}));
  EXPECT_NEAR(Mat4::MultiplyPoint(p, {halfHeight * aspect * 10, 0, 10}).x, 1.0f, 1e-5f);  // right is +x
  EXPECT_NEAR((p * engine::Vector4(1, 2, 7, 1)).w, 7.0f, 1e-6f);                          // w = view z
}

TEST(Mat4, LookAtIsTheInverseCameraPose) {
  // A camera at (0, 0, -10) looking at the origin sees it 10 ahead.
  EXPECT_TRUE(Near(Mat4::MultiplyPoint(Mat4::LookAt({0, 0, -10}, Vec3::zero), Vec3::zero), {0, 0, 10}));
  // Looking along +X, the camera's right is world -Z.
  const Matrix4x4 view = Mat4::LookAt(Vec3::zero, {1, 0, 0});
  EXPECT_TRUE(Near(Mat4::MultiplyPoint(view, {0, 0, -1}), {1, 0, 0}));
  EXPECT_TRUE(Near(Mat4::MultiplyPoint(view, {5, 0, 0}), {0, 0, 5}));

  const Vector3 eye{3, 4, -5}, target{-1, 0.5f, 2}, up{0.1f, 1, 0};
  // Compared with glm's left-handed version, then with the inverse of a camera pose, where the
  // extra inversion needs a wider tolerance.
  EXPECT_TRUE(MatricesNear(Mat4::LookAt(eye, target, up), glm::lookAtLH(eye, target, up)));
  EXPECT_TRUE(MatricesNear(Mat4::LookAt(eye, target, up),
                           Mat4::Inverse(Mat4::TRS(eye, Quat::LookRotation(target - eye, up), Vec3::one)),
                           1e-4f));

  // The target lands at the centre of the picture.
  const Vector3 ndc =
      Mat4::MultiplyPoint(Mat4::Perspective(50, 1.5f, 0.1f, 100) * Mat4::LookAt(eye, target, up), target);
  // The target lies on the view axis, so x and y vanish whatever its depth.
  EXPECT_NEAR(ndc.x, 0, 1e-5f);
  EXPECT_NEAR(ndc.y, 0, 1e-5f);

  // Degenerate: eye on the target gives a finite view (no rotation).
  EXPECT_TRUE(MatricesNear(Mat4::LookAt(eye, eye), Mat4::Translate(-eye)));
}

}  // namespace
