/*
 * Checks building, multiplying, inverting and projecting with 4x4 matrices. A shared table of
 * poses feeds two tests: one multiplies each matrix by its inverse, the other compares it with
 * scaling, rotating and translating by hand. The remaining tests fix the memory layout, the result
 * for a matrix without an inverse, and the clip range of both projections, which is -1 to 1 on all
 * three axes.
 */
#include "engine/core/matrix4x4.h"

#include <gtest/gtest.h>

#include "support/expect_math.h"

#include <vector>

namespace ks {
namespace {

using test::ExpectVectorNear;

void ExpectMatrixNear(const Matrix4x4& actual, const Matrix4x4& expected, float tolerance) {
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col)
            EXPECT_NEAR(actual(row, col), expected(row, col), tolerance) << "(" << row << ", " << col << ")";
}

struct Pose {
    Vector3 position;
    Vector3 eulerDeg;
    Vector3 scale;
    /// Float error grows with the distance and the inverse scale.
    float tolerance;
    const char* why;
};

const std::vector<Pose> kPoses = {
    {{0, 0, 0}, {0, 0, 0}, {1, 1, 1}, 1e-5f, "identity"},
    {{3, -2, 10}, {0, 117.79f, 0}, {1, 1, 1}, 1e-5f, "moved and turned"},
    {{-5, 1, 0.5f}, {20, -40, 75}, {2, 0.5f, 3}, 1e-5f, "uneven scale with a full rotation"},
    {{100, 20, -300}, {-89, 10, 5}, {0.1f, 0.1f, 0.1f}, 1e-3f, "far away, small, nearly vertical"},
};

TEST(Matrix4x4, TrsTimesItsInverseIsIdentity) {
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(p.why);
        const Matrix4x4 m = Matrix4x4::TRS(p.position, Quaternion::Euler(p.eulerDeg), p.scale);
        ExpectMatrixNear(m * m.inverse(), Matrix4x4::identity(), p.tolerance);
        ExpectMatrixNear(m.inverse() * m, Matrix4x4::identity(), p.tolerance);
    }
}

TEST(Matrix4x4, TrsMovesPointsLikeScaleThenRotateThenTranslate) {
    const Vector3 local{1, -2, 0.5f};
    for (const Pose& p : kPoses) {
        SCOPED_TRACE(p.why);
        const Quaternion q = Quaternion::Euler(p.eulerDeg);
        const Matrix4x4 m = Matrix4x4::TRS(p.position, q, p.scale);
        const Vector3 expected = p.position + q * Vector3::Scale(p.scale, local);
        ExpectVectorNear(m.MultiplyPoint(local), expected, 1e-4f);
        ExpectVectorNear(m.MultiplyPoint3x4(local), expected, 1e-4f);
        // A direction has no position, so the expected value leaves out the translation.
        ExpectVectorNear(m.MultiplyVector(local), q * Vector3::Scale(p.scale, local), 1e-4f);
        // The rightmost factor acts first. With the translation on the right, the position itself
        // would be scaled and rotated.
        ExpectMatrixNear(
            m, Matrix4x4::Translate(p.position) * Matrix4x4::Rotate(q) * Matrix4x4::Scale(p.scale), 1e-5f);
        ExpectVectorNear(m.inverse().MultiplyPoint(m.MultiplyPoint(local)), local, 1e-3f);
    }
}

TEST(Matrix4x4, StoresColumnsContiguouslyForUpload) {
    const Matrix4x4 m = Matrix4x4::Translate({7, 8, 9});
    // Row r of column c sits at index 4c + r, so the translation in column 3 starts at 12.
    EXPECT_EQ(m.data()[12], 7.0f);
    EXPECT_EQ(m.data()[13], 8.0f);
    EXPECT_EQ(m.data()[14], 9.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(7, 8, 9, 1));
    EXPECT_EQ(m.GetRow(0), Vector4(1, 0, 0, 7));
    EXPECT_EQ(m.transpose().GetColumn(0), Vector4(1, 0, 0, 7));
}

TEST(Matrix4x4, SingularMatrixInvertsToZero) {
    // The zero scale on y makes the determinant 0. Dividing by it would give infinities or NaN, so
    // the zero matrix stands for "no inverse".
    EXPECT_EQ(Matrix4x4::Scale({1, 0, 1}).inverse(), Matrix4x4::zero());
}

TEST(Matrix4x4, PerspectiveMapsTheFrustumOntoTheClipCube) {
    const float zNear = 0.3f, zFar = 1000.0f, fovY = 60.0f, aspect = 16.0f / 9.0f;
    const Matrix4x4 p = Matrix4x4::Perspective(fovY, aspect, zNear, zFar);
    // 0.3 * tan(30 degrees) is about 0.173, half the height of the view at the near plane; the
    // aspect widens it to about 0.308.
    const float halfHeight = zNear * std::tan(fovY * 0.5f * Mathf::Deg2Rad);
    struct Case {
        Vector3 view;
        Vector3 ndc;
        const char* why;
    };
    const std::vector<Case> cases = {
        {{0, 0, -zNear}, {0, 0, -1}, "near plane centre"},
        {{0, 0, -zFar}, {0, 0, 1}, "far plane centre"},
        {{0, halfHeight, -zNear}, {0, 1, -1}, "top edge of the view at the near plane"},
        {{halfHeight * aspect, 0, -zNear}, {1, 0, -1}, "right edge, widened by the aspect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The match relies on MultiplyPoint dividing by w. For the top edge, y becomes 0.173 /
        // tan(30 degrees) = 0.3, and w is the distance 0.3, which gives 1.
        ExpectVectorNear(p.MultiplyPoint(c.view), c.ndc, 1e-4f);
    }
}

TEST(Matrix4x4, OrthoMapsTheBoxOntoTheClipCube) {
    // The last two arguments are distances along negative z, so the near plane at -1 is z = 1 and
    // maps to -1, while z = -1 maps to 1.
    const Matrix4x4 o = Matrix4x4::Ortho(0, 800, 0, 600, -1, 1);
    ExpectVectorNear(o.MultiplyPoint({0, 0, 1}), {-1, -1, -1}, 1e-6f);
    ExpectVectorNear(o.MultiplyPoint({800, 600, -1}), {1, 1, 1}, 1e-6f);
    ExpectVectorNear(o.MultiplyPoint({400, 300, 0}), {0, 0, 0}, 1e-6f);
}

}  // namespace
}  // namespace ks
