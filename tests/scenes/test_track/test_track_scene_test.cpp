// The TestTrack as a player gets it: everything the game looks up is there and wired (rider, engine
// sound, skid marks and touch controls included), the bike stands ready at the start, the touch
// controls keep off the dials on every screen shape, the cones fall when hit, and a quiet minute
// logs nothing wrong.

#include <gtest/gtest.h>

#include "bike/control_hub.h"
#include "bike/keyboard_controls.h"
#include "bike/touch/touch_layout.h"
#include "engine/anim/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/core/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/screen.h"
#include "engine/ui/safe_area.h"
#include "rider/cameras/cam_switcher.h"
#include "rider/my_biker_mecanic.h"
#include "rider/skid_marks/my_skid_marks.h"
#include "rider/sound/my_sounds_bike.h"
#include "rider/sound/sound_bikes.h"
#include "rider/speedometer/my_speedometer.h"
#include "scenes/prefabs/touch_controls.h"
#include "scenes/prefabs/touch_dial_clearance.h"
#include "scenes/test_track/track_layout.h"
#include "scenes/touch_target_checks.h"
#include "support/expect_math.h"
#include "track_ride.h"

namespace kickstand {
namespace {

using test::TrackRide;

TEST(TestTrackScene, HoldsTheHubTheBikeTheControlsTheCameraAndTheDials) {
    TrackRide ride;
    ks::Handle<ks::GameObject> scenario = ride.tw.Find("gameScenario");
    ASSERT_TRUE(scenario);
    ks::Handle<controlHub> hub = scenario->GetComponent<controlHub>();
    ASSERT_TRUE(hub);
    // Both handles are asserted first because the next line dereferences them. Comparing the two
    // flags for inequality then demands that exactly one indicator is lit, without fixing which
    // state the bike starts in: on/off and off/on pass, while both on or both off fail.
    ASSERT_TRUE(hub->ESPActivo && hub->ESPINActivo);
    EXPECT_NE(hub->ESPActivo->activeSelf(), hub->ESPINActivo->activeSelf());
    EXPECT_TRUE(ride.tw.world().FindObjectOfType<keyboardControls>());
    EXPECT_TRUE(ride.tw.world().FindObjectOfType<camSwitcher>());
    EXPECT_TRUE(ride.tw.world().FindObjectOfType<MySpeedometer>());
    ASSERT_TRUE(ride.tw.Find("coll_front_wheel"));
    EXPECT_EQ(ride.bike().Hub(), hub) << "the bike reads the scene's hub";
    EXPECT_EQ(ride.tw.world().activeScene().name(), "TestTrack");
}

TEST(TestTrackScene, TheBikeCarriesItsRiderItsVoiceAndItsSkidMarks) {
    TrackRide ride;
    ks::GameObject& bike = *ride.bikeObject;
    ks::Handle<MyBikerMecanic> rider = ride.tw.world().FindObjectOfType<MyBikerMecanic>();
    ASSERT_TRUE(rider);
    EXPECT_EQ(rider->transform().parent(), &bike.transform()) << "seated on the bike";
    EXPECT_TRUE(rider->GetComponent<ks::Animator>());
    EXPECT_TRUE(rider->transform().Find("metarig/hips/spine/chest/neck/head"));
    EXPECT_TRUE(ride.tw.Find("fakeCharPhysJoint"));

    ks::Handle<MySounds_Bike> sounds = bike.GetComponent<MySounds_Bike>();
    ASSERT_TRUE(sounds);
    EXPECT_TRUE(bike.GetComponent<SoundBikes>());
    ASSERT_TRUE(sounds->EngineSource());
    // Other code may fetch the bike's first AudioSource, so the order in which the sources were
    // added counts here, not just their presence. Adding another source ahead of the engine's
    // makes this fail.
    EXPECT_EQ(sounds->EngineSource().get(), bike.GetComponents<ks::AudioSource>().front())
        << "the engine source comes first";
    ks::Handle<MySkidMarks> skids = bike.GetComponent<MySkidMarks>();
    ASSERT_TRUE(skids);
    EXPECT_EQ(skids->linkToBike.get(), &ride.bike()) << "the marks follow this bike";

    // A hard stop with the rear brake leaves rubber on the road, and the rider stays on.
    ride.Hold("Up");
    // RideUntil steps the ride until the condition holds or the time runs out, and a result above
    // zero counts as reached. Without the assertion, a bike that never got past 50 km/h would
    // brake from a crawl and the missing marks would point at the wrong cause.
    ASSERT_GT(ride.RideUntil([&] { return ride.speedKmh() > 50.0f; }, 10.0f), 0.0f);
    ride.LetGo("Up");
    ride.Hold("X");
    ride.Ride(1.0f);
    int marks = 0;
    ride.tw.world().ForEachObject([&](ks::GameObject& o) {
        // Marks are counted by object name, so renaming the prefab that gets cloned brings the
        // count to zero even while rubber is still being laid.
        if (o.name() == "skidMark(Clone)") ++marks;
    });
    EXPECT_GT(marks, 0) << "no skid marks after a second of rear brake";
    EXPECT_TRUE(sounds->EngineSource()->isPlaying());
    EXPECT_FALSE(ride.bike().crashed);
    EXPECT_EQ(ride.tw.Problems(), "");
}

TEST(TestTrackScene, TheTouchOverlayIsThereAndHiddenWithoutATouchScreen) {
    TrackRide ride;
    ks::Handle<TouchOverlay> overlay = ride.tw.world().FindObjectOfType<TouchOverlay>();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(overlay->shown()) << "no touch screen, no setting, no command line";
    EXPECT_TRUE(overlay->GetComponent<TouchDialClearance>());
    ks::Handle<controlHub> hub = ride.bike().Hub();
    // Compares object identity, not just presence: while the overlay is hidden, the hub must still
    // point at the scene's ESP_ON object and not at an indicator belonging to the touch controls.
    EXPECT_EQ(hub->ESPActivo.get(), ride.tw.Find("ESP_ON").get()) << "the scene's own indicators stay";
}

class TestTrackTouchScreens : public ::testing::Test {
protected:
    // Screen size, density and insets are static state that outlives a single ride. Restoring them
    // here rather than at the end of the test body also covers a failed ASSERT, which returns
    // early; otherwise later tests in the same process would be laid out for the last phone or
    // tablet.
    void TearDown() override {
        ks::Screen::SetSize(1280, 720);
        ks::Screen::SetDpi(96.0f);
        ks::SafeArea::SetInsets({});
    }
};

TEST_F(TestTrackTouchScreens, TheControlsKeepOffTheDialsBigEnoughAndInsideTheSafeArea) {
    const test::TouchScreenCase cases[] = {
        {"the desktop window", 1280, 720, 96.0f, {}},
        {"4:3 at low density: the brake column would cover the speed dial", 1024, 768, 132.0f, {}},
        {"tablet with rounded corners", 2732, 2048, 264.0f, {0, 0, 40, 40}},
        {"3:2 laptop", 1080, 720, 110.0f, {}},
        {"phone with a notch on the right", 2400, 1080, 400.0f, {0, 110, 0, 40}},
    };
    for (const test::TouchScreenCase& c : cases) {
        SCOPED_TRACE(c.why);
        // The screen is described before the ride is built, so the scene starts out with this
        // case's size, density and insets. A fresh TrackRide per case keeps one layout from
        // carrying over into the next.
        ks::Screen::SetSize(c.w, c.h);
        ks::Screen::SetDpi(c.dpi);
        ks::SafeArea::SetInsets(c.insets);
        // The preference goes in through the setup callback because the overlay stays hidden on a
        // machine without a touch screen. The step that follows gives the controls a frame to be
        // laid out before their rectangles are read.
        TrackRide ride({}, [](ks::test::TestWorld& tw) { tw.prefs().SetInt(kTouchControlsKey, 1); });
        ride.tw.Step();
        ks::Handle<MySpeedometer> dials = ride.tw.world().FindObjectOfType<MySpeedometer>();
        ASSERT_TRUE(dials);
        // The dials' screen rectangles are worked out from the pixel sizes of their textures
        // together with the screen size, so swapping in a dial picture of another size moves the
        // area the controls must avoid.
        const DialFaces faces{{dials->GUIDashboard->width(), dials->GUIDashboard->height()},
                              {dials->chronoTex->width(), dials->chronoTex->height()},
                              {dials->dashboardArrow->width(), dials->dashboardArrow->height()}};
        const auto dialRects = DialScreenRects(faces, static_cast<float>(c.w), static_cast<float>(c.h));
        const ks::Rect safe = ks::SafeArea::Of(static_cast<float>(c.w), static_cast<float>(c.h));
        const float least = MinTouchTargetPixels(c.dpi);
        // The lambda handed to ExpectTouchTargetsUsable dereferences each lookup unchecked, so a
        // missing control has to stop the test here, with its name in the message.
        for (const char* t : test::kTouchTargets) ASSERT_TRUE(ride.tw.Find(t)) << t;
        const std::vector<ks::Rect> dialsToKeepClear(dialRects.begin(), dialRects.end());
        test::ExpectTouchTargetsUsable(
            [&](const char* t) { return ride.tw.Find(t)->GetComponent<ks::RectTransform>()->screenRect(); },
            least, safe, dialsToKeepClear);
        // The limit is half the case's own width: on the 2400-pixel phone each of these must begin
        // beyond pixel 1200, on the 1024-pixel screen beyond 512.
        for (const char* right : {"Acelerador", "ATope", "Freno", "Button_X"})
            EXPECT_GT(ride.tw.Find(right)->GetComponent<ks::RectTransform>()->screenRect().x, c.w / 2.0f)
                << right << " under the right thumb";
        EXPECT_EQ(ride.tw.Problems(), "");
    }
}

TEST(TestTrackScene, TheBikeStandsOnItsWheelsAtTheStartFacingTheStraight) {
    TrackRide ride;
    ride.Ride(2.0f);
    const ks::Vector3 p = ride.root().position();
    EXPECT_NEAR(p.x, 0.0f, 0.05f);
    EXPECT_NEAR(p.z, -11.0f, 0.1f);
    // On its suspension: both visible wheels touch the road.
    for (const ks::Handle<ks::GameObject>& wheel : {ride.bike().meshFrontWheel, ride.bike().meshRearWheel})
        EXPECT_NEAR(wheel->transform().position().y, ride.bike().coll_frontWheel->radius, 0.05f)
            << wheel->name();
    // DeltaAngle takes the short way round the circle. A heading of 359.5 degrees is half a degree
    // off and passes, where a plain subtraction from zero would report 359.5.
    EXPECT_NEAR(ks::Mathf::DeltaAngle(ride.root().eulerAngles().y, 0.0f), 0.0f, 1.0f);
    EXPECT_FALSE(ride.bike().crashed);
    EXPECT_FALSE(ride.bike().IsFrontWheelInAir());
}

TEST(TestTrackScene, AQuietMinuteAtTheStartLogsNoProblem) {
    // With the touch controls shown, so their layout runs too.
    TrackRide ride({}, [](ks::test::TestWorld& tw) { tw.prefs().SetInt(kTouchControlsKey, 1); });
    ride.Ride(60.0f);
    EXPECT_TRUE(ride.tw.world().FindObjectOfType<TouchOverlay>()->shown());
    EXPECT_FALSE(ride.bike().crashed);
    EXPECT_EQ(ride.tw.Problems(), "");
}

TEST(TestTrackScene, ABikeLeftStandingSleepsWithItsRiderAndWakesToTheThrottle) {
    TrackRide ride;
    ks::Rigidbody& body = *ride.bikeObject->GetComponent<ks::Rigidbody>();
    ks::Rigidbody& sway = *ride.tw.Find("fakeCharPhysJoint")->GetComponent<ks::Rigidbody>();
    // Six seconds without input give both bodies time to come to rest. The bike and the rider's
    // sway are separate rigid bodies, and either one still moving could keep the other awake, so
    // both are checked.
    ride.Ride(6.0f);
    EXPECT_TRUE(body.IsSleeping()) << "the rider's sway keeps the bike awake";
    EXPECT_TRUE(sway.IsSleeping());
    // Copied by value while everything sleeps, as the pose to compare with later. The rotation is
    // local to the bike, so the bike's own pitching under the throttle does not count as the rider
    // moving.
    const ks::Quaternion seated =
        ride.tw.world().FindObjectOfType<MyBikerMecanic>()->transform().localRotation();
    ride.Hold("Up");
    ride.Ride(2.0f);
    EXPECT_FALSE(body.IsSleeping());
    EXPECT_FALSE(sway.IsSleeping());
    EXPECT_GT(ride.speedKmh(), 10.0f);
    EXPECT_GT(ks::Quaternion::Angle(
                  ride.tw.world().FindObjectOfType<MyBikerMecanic>()->transform().localRotation(), seated),
              0.05f)
        << "the rider sways again under the throttle";
}

TEST(TestTrackScene, ASleepingBikeWakesWhenSomethingFallsOnIt) {
    TrackRide ride;
    ks::Rigidbody& body = *ride.bikeObject->GetComponent<ks::Rigidbody>();
    ride.Ride(6.0f);
    // Has to be an ASSERT: if the bike were still awake, the wait below would end at once and the
    // crate would prove nothing.
    ASSERT_TRUE(body.IsSleeping());
    const ks::Vector3 rested = ride.root().position();
    // A crate dropped onto the seat: contact, not input, must wake the bike.
    ks::GameObject& crate = ride.tw.world().CreateObject("Crate");
    crate.transform().SetPosition(rested + ks::Vector3{0.0f, 2.5f, 0.0f});
    crate.AddComponent<ks::BoxCollider>().SetSize({0.6f, 0.6f, 0.6f});
    crate.AddComponent<ks::Rigidbody>().SetMass(40.0f);
    // The return value is left unused because the next line checks the outcome itself. Two seconds
    // is ample: a 2.5 m drop at 9.81 m/s² lasts about 0.7 s.
    ride.RideUntil([&] { return !body.IsSleeping(); }, 2.0f);
    EXPECT_FALSE(body.IsSleeping()) << "the crate lands on a bike that does not feel it";
}

TEST(TestTrackScene, TreeTrunksAreSolid) {
    TrackRide ride;
    ks::Handle<ks::GameObject> trunks = ride.tw.Find("TreeTrunks");
    ASSERT_TRUE(trunks);
    ASSERT_GT(trunks->transform().childCount(), 0);
    ks::Handle<ks::MeshCollider> patch =
        trunks->transform().GetChild(0).gameObject().GetComponent<ks::MeshCollider>();
    ASSERT_TRUE(patch);
    // The patch's first trunk: its rim, then the middle of its top.
    const std::vector<ks::Vector3>& v = patch->vertices();
    // The indices below depend on the order in which the trunk mesh lists its vertices: 0 is on
    // the rim and 16 is the middle of the top. A change in the number of sides or in the vertex
    // order has to be carried over here. The vertices are also used directly as world positions,
    // which holds only while the patch sits unmoved and unrotated at the origin.
    ASSERT_GT(v.size(), 16u);
    const ks::Vector3 axis = v[16];
    const ks::Vector3 rim = v[0];
    // Heights are zeroed so that only the horizontal distance counts; the rim and the top's middle
    // lie at different heights.
    const float radius = ks::Vector3::Distance({rim.x, 0, rim.z}, {axis.x, 0, axis.z});
    const ks::Vector3 chest{axis.x - 5.0f, rim.y + 1.5f, axis.z};
    ks::RaycastHit hit;
    ASSERT_TRUE(ks::Physics::Raycast(chest, ks::Vector3::right(), hit, 10.0f))
        << "a rider would pass through";
    // The ray starts 5 m to the side of the axis and should stop at the bark, one radius short of
    // it: a trunk of radius 0.3 gives 4.7 m.
    EXPECT_NEAR(hit.distance, 5.0f - radius, 0.05f);
}

TEST(TestTrackScene, TheBikeKnocksOverTheFirstConeItRidesInto) {
    TrackRide ride;
    const TrackLayout& layout = TestTrackLayout();
    ks::Handle<ks::GameObject> cone = ride.tw.Find("Cone1");
    ASSERT_TRUE(cone);
    ASSERT_TRUE(cone->GetComponent<ks::Rigidbody>());
    const ks::Vector3 before = cone->transform().position();
    // Line the bike up behind the cone on the pad and ride straight at it.
    ride.root().SetPosition({layout.firstCone.x, 1.0f, layout.firstCone.z - 12.0f});
    // The bike was just set down 12 m short of the cone, so it gets a second to settle on its
    // suspension before the throttle opens.
    ride.Ride(1.0f);
    ride.Hold("Up");
    ride.Ride(4.0f);
    const ks::Vector3 after = cone->transform().position();
    const float tilt = ks::Vector3::Angle(cone->transform().up(), ks::Vector3::up());
    // Either sign is enough, since a struck cone can slide away and stay upright, or topple almost
    // on the spot. A cone shoved 0.8 m with no tilt passes, as does one moved 0.2 m and lying at
    // 90 degrees; one nudged 0.2 m and leaning 10 degrees fails.
    EXPECT_TRUE(ks::Vector3::Distance(before, after) > 0.5f || tilt > 30.0f)
        << "moved " << ks::Vector3::Distance(before, after) << " m, tilted " << tilt << " degrees";
}

}  // namespace
}  // namespace kickstand
