// Drag-to-look: dragging turns the object, the spin runs on and dies away, and the pitch is held
// within its limits.

#include <gtest/gtest.h>

#include "engine/app/input_system.h"
#include "engine/core/mathf.h"
#include "rider/cameras/rotate_camera.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// Runs a RotateCamera in a small test world and steers it through queued mouse events, so a drag
// takes the same path through the input system as a real one. Build must come first, because it
// creates the objects and sets the camera pointer the tests use. Drag then queues pointer and
// button events and steps the world once for the press and once per move. The tests read the
// angles, the velocity and the transform afterwards, while ClampAngle is static and is checked
// without a world.
class RotateCameraTest : public ::testing::Test {
protected:
    RotateCamera& Build(ks::Vector3 startEuler, bool withTarget = true) {
        world.Build([&](ks::World& w) {
            ks::GameObject& pivot = w.CreateObject("Pivot");
            ks::GameObject& cam = w.CreateObject("Look");
            cam.transform().SetEulerAngles(startEuler);
            RotateCamera& look = cam.AddComponent<RotateCamera>();
            if (withTarget) look.target = &pivot.transform();
            camera = &look;
        });
        return *camera;
    }
    void Send(const ks::InputEvent& e) { world.world().System<ks::InputSystem>().Enqueue(e); }
    /// Holds the primary button and moves the pointer by `delta` pixels in each of `frames` frames.
    void Drag(ks::Vector2 delta, int frames, float dt = 0.02f) {
        Send(ks::MouseMoved{pointer});
        Send(ks::MouseButtonDown{0});
        // The press gets a frame of its own at the old pointer position, so every later frame of
        // the drag carries exactly one delta.
        world.Step(1, dt);
        for (int i = 0; i < frames; ++i) {
            pointer += delta;
            Send(ks::MouseMoved{pointer});
            world.Step(1, dt);
        }
        // The release is only queued: no step follows, so it is handled in the caller's next Step.
        // Angles read straight after Drag are those of the last dragged frame.
        Send(ks::MouseButtonUp{0});
    }

    ks::test::TestWorld world;
    RotateCamera* camera = nullptr;
    ks::Vector2 pointer{400, 300};
};

TEST_F(RotateCameraTest, ASidewaysDragSpinsOnAfterReleaseAndDiesAway) {
    RotateCamera& look = Build({10, 30, 0});
    world.Step(1);
    EXPECT_NEAR(look.rotationYAxis, 30.0f, 1e-3f) << "starts from the object's own heading";
    EXPECT_NEAR(look.rotationXAxis, 10.0f, 1e-3f);

    Drag({20, 0}, 3);
    const float released = look.rotationYAxis;
    EXPECT_GT(released, 30.0f) << "dragging right turns the heading up";
    EXPECT_NEAR(look.rotationXAxis, 10.0f, 1e-3f) << "a sideways drag leaves the pitch";

    std::vector<float> steps;
    float last = released;
    for (int i = 0; i < 5; ++i) {
        world.Step(1, 0.02f);
        steps.push_back(look.rotationYAxis - last);
        last = look.rotationYAxis;
    }
    for (std::size_t i = 0; i < steps.size(); ++i) {
        EXPECT_GT(steps[i], 0.0f) << "the spin runs on after the pointer is let go";
        if (i > 0) {
            // With dt 0.02 the factor is 1 - 0.04 = 0.96, so a step of 1 degree is followed by
            // 0.96. The factor must change together with the dt passed to Step above.
            EXPECT_NEAR(steps[i], steps[i - 1] * (1.0f - 0.02f * 2.0f), 1e-4f) << "and decays by dt × 2";
        }
    }
    const ks::Quaternion expected = ks::Quaternion::Euler(look.rotationXAxis, look.rotationYAxis, 0.0f);
    EXPECT_LT(ks::Quaternion::Angle(look.transform().rotation(), expected), 0.01f);
    EXPECT_EQ(look.transform().position(), ks::Vector3{}) << "it turns its object and never moves it";
}

TEST_F(RotateCameraTest, PitchStopsAtTheLimitUnderAFurtherDownwardDrag) {
    RotateCamera& look = Build({89, 0, 0});
    world.Step(1);
    // The start is one degree short of the limit, so the drag pushes past it, and the five frames
    // afterwards let any leftover spin push on too.
    Drag({0, -30}, 4);
    world.Step(5);
    EXPECT_FLOAT_EQ(look.rotationXAxis, 90.0f);
    EXPECT_NEAR(look.transform().eulerAngles().x, 90.0f, 0.05f);
}

TEST_F(RotateCameraTest, AStartLookingSlightlyUpKeepsItsPitch) {
    RotateCamera& look = Build({-10, 0, 0});
    world.Step(3);
    EXPECT_NEAR(look.rotationXAxis, -10.0f, 1e-3f) << "not clamped to the lower limit from 350";
    EXPECT_NEAR(look.transform().eulerAngles().x, 350.0f, 1e-2f);
}

TEST_F(RotateCameraTest, WithoutATargetNothingTurns) {
    RotateCamera& look = Build({0, 45, 0}, false);
    Drag({25, 25}, 3);
    EXPECT_NEAR(look.transform().eulerAngles().y, 45.0f, 1e-3f);
    EXPECT_FLOAT_EQ(look.velocityX, 0.0f);
}

TEST(RotateCameraClampAngle, OneTurnIsTakenOffThenTheAngleIsClamped) {
    struct Case {
        float angle, expected;
        const char* why;
    };
    const Case cases[] = {
        {-370.0f, -10.0f, "below −360 gains a turn"},
        {370.0f, 10.0f, "above 360 loses a turn"},
        {-720.0f, -90.0f, "only one turn is taken off, then the clamp holds it"},
        {120.0f, 90.0f, "upper limit"},
        {-360.0f, -90.0f, "−360 itself is not wrapped"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A full turn is added or removed at most once, then the limits apply: 370 - 360 = 10
        // passes through, while -720 + 360 = -360 ends at -90. Wrapping -360 as well would give 0,
        // which the last case rules out.
        EXPECT_FLOAT_EQ(RotateCamera::ClampAngle(c.angle, -90.0f, 90.0f), c.expected);
    }
}

}  // namespace
}  // namespace kickstand
