// The GUI matrix: rotation about a pivot is clockwise on screen (y down) and can be saved and restored.

#include <gtest/gtest.h>

#include "engine/gui/gui.h"

namespace ks {
namespace {

// Lifts the GUI point onto the z = 0 plane, applies the matrix and drops z again, so the tests can
// compare plain 2D points.
Vector2 Through(const Matrix4x4& m, Vector2 p) {
    const Vector3 q = m.MultiplyPoint3x4({p.x, p.y, 0});
    return {q.x, q.y};
}

class GuiMatrix : public ::testing::Test {
protected:
    // The GUI matrix is static state that outlives a test, so it is reset on both sides: a
    // rotation left behind would shift the points of the next test.
    GuiMatrix() { GUI::ResetState(); }
    ~GuiMatrix() override { GUI::ResetState(); }
};

TEST_F(GuiMatrix, RotatingNinetyDegreesTurnsClockwiseAboutThePivot) {
    GUIUtility::RotateAroundPivot(90.0f, {100, 100});
    struct Case {
        const char* why;
        Vector2 in, out;
    } cases[] = {
        {"right of the pivot goes below it", {150, 100}, {100, 150}},
        {"above the pivot goes right of it", {100, 40}, {160, 100}},
        {"the pivot stays", {100, 100}, {100, 100}},
    };
    // With y down, clockwise takes an offset (x, y) to (-y, x): (100, 40) is (0, -60) from the
    // pivot, which becomes (60, 0) and lands on (160, 100).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Vector2 p = Through(GUI::matrix(), c.in);
        EXPECT_NEAR(p.x, c.out.x, 1e-3f);
        EXPECT_NEAR(p.y, c.out.y, 1e-3f);
    }
}

TEST_F(GuiMatrix, SavedMatrixRestoresAndRotationsCompose) {
    GUIUtility::ScaleAroundPivot({2, 2}, {0, 0});
    // Held by value, so the two rotations that follow cannot change it.
    const Matrix4x4 saved = GUI::matrix();
    GUIUtility::RotateAroundPivot(45.0f, {10, 10});
    GUIUtility::RotateAroundPivot(45.0f, {10, 10});
    // Applied after the scale: (20, 10) -> scaled (40, 20) -> a quarter turn about (10, 10) -> (-0, 40).
    const Vector2 p = Through(GUI::matrix(), {20, 10});
    EXPECT_NEAR(p.x, 0.0f, 1e-3f);
    EXPECT_NEAR(p.y, 40.0f, 1e-3f);
    GUI::SetMatrix(saved);
    const Vector2 q = Through(GUI::matrix(), {20, 10});
    EXPECT_NEAR(q.x, 40.0f, 1e-4f);
    EXPECT_NEAR(q.y, 20.0f, 1e-4f);
}

}  // namespace
}  // namespace ks
