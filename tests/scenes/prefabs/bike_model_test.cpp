// The bike's model moves as a motorbike does: the fork, bars and mudguard turn with the steered
// wheel, the wheels spin when ridden, the swing arm follows the rear wheel and the brake lamps light
// only while braking.

#include <gtest/gtest.h>

#include "bike/bike_rig.h"
#include "bike/bike_tuning.h"
#include "bike/control_hub.h"
#include "bike/keyboard_controls.h"
#include "bike/my_bike.h"
#include "engine/core/layers.h"
#include "engine/core/mathf.h"
#include "engine/core/world.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/bike_model.h"
#include "scenes/prefabs/collider_parts.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// Builds a bike on a flat slab together with the hub and keyboard that drive it. The model is
// attached to a finished rig, so the rig is built first, and the tests then compare the model's
// parts with the rig's wheels and lamps.
class BikeModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // This state is static, so values left by an earlier test in the same process would
        // otherwise carry over.
        MyBike::published = {};
        tw.Build([&](ks::World& w) {
            ks::GameObject& ground = w.CreateObject("Ground");
            // The slab is 1 m thick and centred at y -0.5, which puts its top at y 0.
            ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
            ColliderParts::AddBox(ground, {200.0f, 1.0f, 400.0f});
            hub = &w.CreateObject("gameScenario").AddComponent<controlHub>();
            hub->ESPActivo = &w.CreateObject("ESP on");
            hub->ESPINActivo = &w.CreateObject("ESP off");
            hub->ESPMode = true;
            w.CreateObject("Keyboard").AddComponent<keyboardControls>();
            rig = BuildBikeRig(w, LoadBikeTuning());
            model = BuildBikeModel(w, rig);
        });
        // One second lets the bike settle on its suspension before a test presses a key.
        tw.Simulate(1.0f);
    }
    // Heading of a part relative to the bike's root, as the shortest signed turn: a root at 350
    // degrees and a part at 5 give 15, not -345.
    float Yaw(const ks::Transform& t) {
        return ks::Mathf::DeltaAngle(rig.root->transform().eulerAngles().y, t.eulerAngles().y);
    }

    ks::test::TestWorld tw;
    ks::Handle<controlHub> hub;
    BikeRig rig;
    BikeModel model;
};

TEST_F(BikeModelTest, EveryPartHasAShapeAndNoneGetsInTheWheelRaysWay) {
    int drawn = 0;
    tw.world().ForEachObject([&](ks::GameObject& o) {
        if (!o.GetComponent<ks::MeshRenderer>()) return;
        // Climbs the parents of each drawn object and counts it only if the bike's root is among
        // them, so other scenery is left out.
        for (ks::Transform* t = &o.transform(); t; t = t->parent())
            if (t == &rig.root->transform()) {
                ++drawn;
                EXPECT_GT(o.GetComponent<ks::MeshRenderer>()->mesh()->triangleCount(), 0) << o.name();
                // A part on another layer could come between a wheel's ray and the ground, and the
                // wheel would then take the bike's own model for the road.
                EXPECT_EQ(o.layer(), ks::Layers::IgnoreRaycast) << o.name();
                break;
            }
    });
    EXPECT_GE(drawn, 15) << "frame, tank, seat, engine, exhaust, fork, bars, lamp, swing arm, wheels...";
    for (const ks::Handle<ks::GameObject>& wheel : {rig.bike->meshFrontWheel, rig.bike->meshRearWheel}) {
        ASSERT_TRUE(wheel->GetComponent<ks::MeshRenderer>()) << "the tyre sits on the visible wheel itself";
        EXPECT_GE(wheel->transform().childCount(), 2) << "rim and disc spin with it";
    }
}

TEST_F(BikeModelTest, TheForkBarsAndMudguardTurnWithTheSteeredWheel) {
    tw.Press("Left");
    tw.Simulate(0.5f);
    const float steer = rig.frontWheel->steerAngle;
    // Left steers to a negative angle. Without a real angle here, the comparisons below would also
    // pass for parts that never turn.
    ASSERT_LT(steer, -5.0f);
    EXPECT_NEAR(Yaw(model.steering->transform()), steer, 0.5f) << "handlebar";
    EXPECT_NEAR(Yaw(model.forkSliders->transform()), steer, 0.5f) << "sliders and mudguard";
    // The steering turns about the front axle, so the fork stays over the wheel.
    const ks::Vector3 axle = rig.bike->meshFrontWheel->transform().position();
    const ks::Vector3 bar = model.steering->transform().position();
    EXPECT_NEAR(bar.x, axle.x, 0.08f);
    EXPECT_NEAR(bar.z, axle.z, 0.08f);
}

TEST_F(BikeModelTest, TheWheelsSpinAndTheSwingArmFollowsTheRearWheelWhenRidden) {
    const ks::Quaternion frontBefore = rig.bike->meshFrontWheel->transform().rotation();
    tw.Press("Up");
    tw.Simulate(2.0f);
    ASSERT_GT(MyBike::bikeSpeed, 10.0f);
    // The angle between two rotations never exceeds 180 degrees and hides whole turns. It can show
    // that the wheel moved but not how far, hence the low limit.
    EXPECT_GT(ks::Quaternion::Angle(frontBefore, rig.bike->meshFrontWheel->transform().rotation()), 1.0f);
    // The arm tilts one degree for each centimetre of wheel height and is level at 0.08 m; a wheel
    // at 0.05 m gives 5 - 8 = -3 degrees.
    const float expected = rig.bike->meshRearWheel->transform().localPosition().y * 100.0f - 8.0f;
    // Euler angles may read 357 where -3 is meant; DeltaAngle from zero brings them back to the
    // signed form.
    EXPECT_NEAR(ks::Mathf::DeltaAngle(0.0f, model.swingArm->transform().localEulerAngles().x), expected,
                0.5f);
}

TEST_F(BikeModelTest, TheBrakeLampsLightOnlyWhileBraking) {
    struct Step {
        const char* press;
        const char* release;
        bool lit;
        const char* why;
    };
    // The rows run in order on one bike and a key stays down until a later row releases it, so
    // moving or removing a row changes what the following ones test.
    const Step steps[] = {
        {nullptr, nullptr, false, "rolling without brakes"},
        {"Down", nullptr, true, "front brake"},
        {nullptr, "Down", false, "let go"},
        {"X", nullptr, true, "rear brake"},
        {nullptr, "X", false, "let go again"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.why);
        if (s.press) tw.Press(s.press);
        if (s.release) tw.Release(s.release);
        tw.Simulate(0.3f);
        // Either brake must light both lamps.
        EXPECT_EQ(rig.brakeLight->activeSelf(), s.lit);
        EXPECT_EQ(rig.brakeLight2->activeSelf(), s.lit);
    }
    // The last row leaves the lamps switched off, but their material can still be read. Red
    // emission above 0.5 means the lamp glows by itself and does not depend on the scene's light.
    EXPECT_GT(
        rig.brakeLight->GetComponent<ks::MeshRenderer>()->sharedMaterial()->GetColor("_EmissionColor").r,
        0.5f);
}

}  // namespace
}  // namespace kickstand
