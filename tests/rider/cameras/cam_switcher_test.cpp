// The chase camera in a scene: it reads its own set-up's hub, follows the bike the short way
// round, keeps its height as its set-up says and rolls with the bike.

#include <gtest/gtest.h>

#include <memory>

#include "bike/control_hub.h"
#include "engine/core/mathf.h"
#include "engine/physics/rigidbody.h"
#include "rider/cameras/cam_switcher.h"
#include "support/expect_math.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// Pointers into a built chase scene, owned by the world and valid only while it lives. BuildChase
// fills them for either camera set-up, and the tests then alter the hub, the target or the view,
// step the world and read the camera back. The hub carries the throttle to the field of view,
// while the target's position and rotation decide where the camera stands and how it rolls. The
// hub object's name has to suit the set-up: camSwitcher reads "gameScenario", camSwitcher1 reads
// "gameScenario1".
struct ChaseScene {
    controlHub* hub = nullptr;
    ks::Transform* target = nullptr;
    ks::Camera* back = nullptr;
    ks::Camera* around = nullptr;
    ChaseCamera* chase = nullptr;
};

template <class Switcher>
ChaseScene BuildChase(ks::test::TestWorld& world, std::string_view hubObject, ks::Vector3 targetEuler = {},
                      bool withHub = true) {
    ChaseScene s;
    world.Build([&](ks::World& w) {
        // Without a hub s.hub stays null, so such a caller must not use it.
        if (withHub) {
            ks::GameObject& scenario = w.CreateObject(std::string(hubObject));
            s.hub = &scenario.AddComponent<controlHub>();
            s.hub->ESPActivo = &w.CreateObject("ESP on");
            s.hub->ESPINActivo = &w.CreateObject("ESP off");
        }
        ks::GameObject& bike = w.CreateObject("Bike target");
        bike.transform().SetPosition({5, 2, 7});
        bike.transform().SetEulerAngles(targetEuler);
        s.target = &bike.transform();
        ks::GameObject& around = w.CreateObject("Around camera");
        s.around = &around.AddComponent<ks::Camera>();
        ks::GameObject& cam = w.CreateObject("Back camera");
        cam.transform().SetPosition({5, 0, 0});
        s.back = &cam.AddComponent<ks::Camera>();
        // Kinematic, so gravity does not pull the camera down and the expected positions come from
        // the chase code alone.
        cam.AddComponent<ks::Rigidbody>().SetIsKinematic(true);
        Switcher& chase = cam.AddComponent<Switcher>();
        chase.backCamera = s.back;
        chase.aroundCamera = s.around;
        chase.cameraTarget = s.target;
        s.chase = &chase;
    });
    return s;
}

TEST(ChaseCamera, TheFieldOfViewFollowsItsOwnHubsThrottle) {
    ks::test::TestWorld world;
    ChaseScene s = BuildChase<camSwitcher1>(world, "gameScenario1");
    s.hub->Vertical = 1.0f;
    // 6 s is ample: throttle gains a net 10 degrees per second above 60, so 60 to 85 takes 2.5 s.
    // The view then settles one pull of 10 × 0.02 = 0.2 inside the limit.
    world.Step(300, 0.02f);
    EXPECT_NEAR(s.back->fieldOfView, 85.0f - 0.2f, 1e-3f);
    s.hub->Vertical = -1.0f;
    world.Step(300, 0.02f);
    EXPECT_NEAR(s.back->fieldOfView, 50.0f + 0.2f, 1e-3f);
}

TEST(ChaseCamera, WithoutItsHubItSaysSoAndTheViewRests) {
    ks::test::TestWorld world;
    // Only the other set-up's hub exists: camSwitcher reads "gameScenario", not "gameScenario1".
    world.Build(
        [](ks::World& w) { w.CreateObject("gameScenario1").AddComponent<controlHub>().Vertical = 1.0f; });
    ChaseScene s = BuildChase<camSwitcher>(world, "gameScenario", {}, false);
    // Coasting gives 70 − 10 × 0.1 = 69. Had the camera read the other hub's full throttle, the
    // view would have widened to 71.
    s.back->fieldOfView = 70.0f;
    world.Step(1, 0.1f);
    EXPECT_TRUE(world.log().Contains(ks::LogLevel::Warning, "gameScenario")) << world.Problems();
    EXPECT_NEAR(s.back->fieldOfView, 69.0f, 1e-3f) << "coasting: back towards 60";
}

TEST(ChaseCamera, SwitchesTheOtherCameraOffAndFreezesItsBodysRotation) {
    ks::test::TestWorld world;
    ChaseScene s = BuildChase<camSwitcher>(world, "gameScenario");
    // Switched off first, so that finding it on after the frame proves the chase camera did it.
    s.back->SetEnabled(false);
    world.Step(1);
    EXPECT_TRUE(s.back->enabled());
    EXPECT_FALSE(s.around->enabled());
    EXPECT_FALSE(s.around->gameObject().activeSelf());
    EXPECT_EQ(s.chase->currentCamera.get(), s.back);
    EXPECT_TRUE(s.back->GetComponent<ks::Rigidbody>()->freezeRotation());
}

TEST(ChaseCamera, StandsBehindTheBikeTurningThroughNorthAndPitchedByItsHeight) {
    ks::test::TestWorld world;
    ChaseScene s = BuildChase<camSwitcher1>(world, "gameScenario1", {0, 350, 0});
    ks::Transform& view = s.back->transform();
    view.SetEulerAngles({0, 10, 0});
    world.Step(1, 0.02f);
    // The short way from 10 to 350 is −20 degrees, and one frame closes 3 × 0.02 = 0.06 of it: 10
    // − 1.2 = 8.8.
    const float c = 10.0f - 20.0f * 0.06f;
    EXPECT_NEAR(view.eulerAngles().y, c, 1e-2f) << "through 0, not the long way";
    EXPECT_NEAR(view.eulerAngles().x, 10.0f, 1e-2f) << "pitch is 10 × height";
    const float rad = c * ks::Mathf::Deg2Rad;
    // Three units behind the bike along the camera's new heading of 8.8 degrees, not the bike's
    // 350: about (4.54, 3, 4.04). The y is the target's 2 plus height 1.
    ks::test::ExpectVectorNear(view.position(), {5 - 3 * std::sin(rad), 3.0f, 7 - 3 * std::cos(rad)}, 1e-3f);
}

TEST(ChaseCamera, HeightFollowsAtTheSetUpsRate) {
    struct Case {
        bool main;
        float dt;
        float expectedY;
        const char* why;
    };
    // The camera starts at y 0; the goal is the target's 2 plus height 1.
    const Case cases[] = {
        {false, 0.02f, 3.0f, "second set-up at the fixed step: there in one frame"},
        {false, 0.005f, 1.5f, "second set-up at 0.005 s: half the gap"},
        {true, 0.005f, 3.0f, "main set-up at 0.005 s: the whole gap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ks::test::TestWorld world;
        ChaseScene s = c.main ? BuildChase<camSwitcher>(world, "gameScenario")
                              : BuildChase<camSwitcher1>(world, "gameScenario1");
        world.Step(1, c.dt);
        EXPECT_NEAR(s.back->transform().position().y, c.expectedY, 1e-4f);
    }
}

TEST(ChaseCamera, RollsATenthOfTheBikeAndKeepsItWhenTheBikeIsExactlyUpright) {
    ks::test::TestWorld world;
    ChaseScene s = BuildChase<camSwitcher>(world, "gameScenario", {0, 0, 30});
    world.Step(1);
    EXPECT_NEAR(s.chase->currentTargetAngle, 3.0f, 1e-3f);
    EXPECT_NEAR(s.back->transform().eulerAngles().z, 3.0f, 1e-2f);
    // 330 degrees counts as −30, so a tenth of it is −3 and not 33.
    s.target->SetEulerAngles({0, 0, 330});
    world.Step(1);
    EXPECT_NEAR(s.chase->currentTargetAngle, -3.0f, 1e-3f);
    // The order matters: the −3 expected next is what the frame before left behind.
    s.target->SetEulerAngles({0, 0, 0});
    world.Step(1);
    EXPECT_NEAR(s.chase->currentTargetAngle, -3.0f, 1e-3f) << "upright keeps the last roll";
}

TEST(ChaseCamera, StartsRolledAsTheBikeUndivided) {
    ks::test::TestWorld world;
    ChaseScene s = BuildChase<camSwitcher>(world, "gameScenario", {0, 0, 40});
    s.chase->Start();  // the creation hook alone, before any late frame tick divides it
    // A single late frame would already have turned this into 40 / 10 = 4, which is why the world
    // is not stepped.
    EXPECT_NEAR(s.chase->currentTargetAngle, 40.0f, 1e-3f);
}

TEST(ChaseCamera, AnUnsetTargetIsLoggedOnceAndTheCameraStaysPut) {
    ks::test::TestWorld world;
    ChaseScene s = BuildChase<camSwitcher>(world, "gameScenario");
    // Clears only the camera's reference; the bike object stays in the scene.
    s.chase->cameraTarget.reset();
    world.Step(3);
    // Counts the warnings of the whole world over three frames, so this scene must not raise any
    // other.
    EXPECT_EQ(world.log().Count(ks::LogLevel::Warning), 1) << world.Problems();
    EXPECT_TRUE(world.log().Contains("cameraTarget"));
    ks::test::ExpectVectorNear(s.back->transform().position(), {5, 0, 0});
}

}  // namespace
}  // namespace kickstand
