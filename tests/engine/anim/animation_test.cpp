/*
 * Plays small hand-made clips in a test world and checks the poses, float values and events they
 * give as time passes. The fixture puts the player and an event receiver on one object, with the
 * animated camera as its child, and adds the clip under the name "Fly". A test builds first, then
 * calls Play, then steps the world in frames of known length, because the clip's clock moves with
 * the frames. Results come back through the transforms, the receiver's counts, the map of float
 * values and the log.
 */
#include "engine/anim/animation.h"

#include <map>
#include <string>

#include <gtest/gtest.h>

#include "support/expect_math.h"
#include "support/test_world.h"

namespace ks {
namespace {

using test::ExpectVectorNear;

// Counts the operations that clip events call on it, and the argument they last passed.
class Receiver : public Behaviour {
public:
    // Tests compare the whole map, so an operation that was called but not expected fails them as
    // well as a wrong count.
    std::map<std::string, int> calls;
    std::string lastArgument;
    void Awake() override {
        // Registered in Awake, before a test starts the clip, so the names are known when its
        // events fire. Capturing op by value is sound because it points to a string literal.
        for (const char* op : {"Start", "Half", "Done"})
            RegisterOperation(op, [this, op](const std::string& arg) {
                ++calls[op];
                lastArgument = arg;
            });
    }
};

class AnimationTest : public ::testing::Test {
protected:
    // A player on "menu" with a child "Cam"; `clip` is added under "Fly".
    void Build(std::shared_ptr<const AnimationClip> clip) {
        world.Build([&](World& w) {
            GameObject& menu = w.CreateObject("menu");
            w.CreateObject("Cam", &menu.transform());
            player = &menu.AddComponent<Animation>();
            receiver = &menu.AddComponent<Receiver>();
            player->AddClip(clip, "Fly");
            // Float tracks go to this handler by path and property, and "Fade" needs no object of
            // that name in the world.
            player->SetFloatHandler([this](std::string_view path, std::string_view property, float value) {
                floats[std::string(path) + "." + std::string(property)] = value;
            });
        });
        cam = &world.Find("Cam")->transform();
    }

    test::TestWorld world;
    // These pointers are null until Build has run, and the world owns what they point to.
    Animation* player = nullptr;
    Receiver* receiver = nullptr;
    Transform* cam = nullptr;
    // Last value sent for each "path.property" key. Reading a key that was never sent gives 0.
    std::map<std::string, float> floats;
};

// A clip of two seconds: "Cam" moves along x, then along z, while it turns 90 degrees. The empty
// path stands for the player's own object, which grows to three times its size.
std::shared_ptr<AnimationClip> FlightClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "CamaraMov";
    clip->AddPositionKey("Cam", 0, {0, 0, 0});
    clip->AddPositionKey("Cam", 2, {10, 0, 10});
    clip->AddPositionKey("Cam", 1, {10, 0, 0});  // keys in any order
    clip->AddRotationKey("Cam", 0, Quaternion::identity());
    clip->AddRotationKey("Cam", 2, Quaternion::Euler(0, 90, 0));
    clip->AddScaleKey("", 0, {1, 1, 1});
    clip->AddScaleKey("", 2, {3, 3, 3});
    clip->AddFloatCurve("Fade", "alpha", AnimationCurve::Linear(0, 0, 2, 1));
    return clip;
}

TEST_F(AnimationTest, KeysInterpolateOnTheirPaths) {
    Build(FlightClip());
    ASSERT_TRUE(player->Play("Fly"));
    struct Case {
        int frames;  // more frames of 0.25 s
        Vector3 position;
        float yaw;
        float scale;
        float alpha;
        const char* why;
    };
    // The rows run on from each other and add up to 8 frames, or 2 s. After the third the clock is
    // at 1.25 s: z is a quarter of 10, yaw is 90 * 1.25 / 2 = 56.25 and scale is 1 + 2 * 0.625 =
    // 2.25.
    const Case cases[] = {
        {2, {5, 0, 0}, 22.5f, 1.5f, 0.25f, "half way to the first key"},
        {2, {10, 0, 0}, 45, 2, 0.5f, "on the middle key"},
        {1, {10, 0, 2.5f}, 56.25f, 2.25f, 0.625f, "a quarter into the second stretch"},
        {3, {10, 0, 10}, 90, 3, 1, "the end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        world.Step(c.frames, 0.25f);
        ExpectVectorNear(cam->localPosition(), c.position);
        EXPECT_LT(Quaternion::Angle(cam->localRotation(), Quaternion::Euler(0, c.yaw, 0)), 0.05f);
        ExpectVectorNear(player->transform().localScale(), Vector3::one() * c.scale);
        EXPECT_NEAR(floats["Fade.alpha"], c.alpha, 1e-5f);
    }
    EXPECT_FALSE(player->isPlaying()) << "a clip played once stops at its end";
    world.Step(4, 0.25f);
    ExpectVectorNear(cam->localPosition(), {10, 0, 10});
}

TEST(AnimationClipSample, SmoothTracksPassThroughTheirKeysAndHoldOutsideThem) {
    const std::vector<ClipKey<Vector3>> keys = {{0, {0, 0, 0}}, {1, {1, 1, 0}}, {2, {2, 0, 0}}};
    for (const bool smooth : {false, true})
        for (const auto& k : keys) ExpectVectorNear(AnimationClip::Sample(keys, k.time, smooth), k.value);
    // Times before the first key or after the last take the nearest key's value, with no
    // extrapolation.
    ExpectVectorNear(AnimationClip::Sample(keys, -3, true), {0, 0, 0});
    ExpectVectorNear(AnimationClip::Sample(keys, 9, true), {2, 0, 0});
    // Through the peak the smooth curve rounds the corner the straight one takes.
    const Vector3 linear = AnimationClip::Sample(keys, 0.9f, false);
    const Vector3 smooth = AnimationClip::Sample(keys, 0.9f, true);
    // Straight interpolation gives y 0.9 here, and the smooth curve must already be higher.
    EXPECT_GT(smooth.y, linear.y);
    EXPECT_NEAR(AnimationClip::Sample(keys, 0.999f, true).y, AnimationClip::Sample(keys, 1.001f, true).y,
                1e-2f);
}

TEST_F(AnimationTest, OnceFiresEachEventOnceAndTheEndEventOnce) {
    auto clip = std::make_shared<AnimationClip>();
    clip->AddPositionKey("Cam", 0, {0, 0, 0});
    clip->AddPositionKey("Cam", 1, {0, 4, 0});
    // Added out of time order on purpose of the check below: only this event passes "end", so
    // finding it as the last argument shows that events fire by time.
    clip->AddEvent(1, "Done", "end");
    clip->AddEvent(0, "Start");
    clip->AddEvent(0.5f, "Half");
    Build(clip);
    player->Play("Fly");
    // Steps of 0.3333 s land on neither 0.5 nor 1, so events must fire when the clock passes them
    // and not just when it meets them.
    for (const float dt : {0.1f, 0.3333f}) {
        SCOPED_TRACE(dt);
        // Cleared after Play, yet "Start" is still counted: the event at time 0 fires in the
        // frames that follow, not inside Play.
        receiver->calls.clear();
        world.Simulate(3, dt);
        EXPECT_EQ(receiver->calls, (std::map<std::string, int>{{"Start", 1}, {"Half", 1}, {"Done", 1}}));
        EXPECT_EQ(receiver->lastArgument, "end");
        EXPECT_FALSE(player->IsPlaying("Fly"));
        EXPECT_FLOAT_EQ(player->GetState("Fly")->normalizedTime(), 1.0f);
        ExpectVectorNear(cam->localPosition(), {0, 4, 0});
        player->Play("Fly");  // finished: starts again from the beginning
    }
}

TEST_F(AnimationTest, LoopFiresTheEventsOfEveryLoop) {
    auto clip = std::make_shared<AnimationClip>();
    clip->wrapMode = WrapMode::Loop;
    clip->AddPositionKey("Cam", 0, {0, 0, 0});
    clip->AddPositionKey("Cam", 0.5f, {1, 0, 0});
    clip->AddEvent(0, "Start");
    clip->AddEvent(0.5f, "Done");
    Build(clip);
    player->Play("Fly");
    world.Step(16, 0.125f);  // four loops
    // 16 frames of 0.125 s are 2 s. "Done" falls at 0.5, 1, 1.5 and 2, and "Start" at those same
    // moments as the next loop begins, plus once at 0.
    EXPECT_EQ(receiver->calls, (std::map<std::string, int>{{"Start", 5}, {"Done", 4}}));
    EXPECT_TRUE(player->isPlaying());
    world.Step(1, 0.125f);
    ExpectVectorNear(cam->localPosition(), {0.25f, 0, 0});
    // A frame longer than the loop still fires each loop's end: a second of game time, 0.125 to 1.125.
    receiver->calls.clear();
    world.world().time().timeScale = 4;
    world.Step(1, 0.25f);
    // The stretch from 0.125 to 1.125 passes loop ends at 0.5 and 1.0.
    EXPECT_EQ(receiver->calls["Done"], 2);
}

TEST_F(AnimationTest, PlayGoesOnStopRewindsSpeedAndNormalizedTimeScaleTheClock) {
    Build(FlightClip());
    player->Play("Fly");
    world.Step(2, 0.25f);
    player->Play("Fly");  // already playing: no rewind
    world.Step(1, 0.25f);
    // Three frames of 0.25 s; a rewind by the second Play would leave 0.25.
    EXPECT_FLOAT_EQ(player->GetState("Fly")->time(), 0.75f);

    player->Stop();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FLOAT_EQ(player->GetState("Fly")->time(), 0.0f);
    world.Step(1, 0.25f);
    {
        SCOPED_TRACE("stopping leaves the pose");
        ExpectVectorNear(cam->localPosition(), {7.5f, 0, 0});
    }

    player->Play("Fly");
    player->GetState("Fly")->speed = 2;
    world.Step(1, 0.25f);
    // One frame of 0.25 s at speed 2 is 0.5 s, a quarter of the clip.
    EXPECT_FLOAT_EQ(player->GetState("Fly")->normalizedTime(), 0.25f);
    player->GetState("Fly")->SetNormalizedTime(0.75f);
    // Speed 0 stops the clock but the pose is still applied: 0.75 of 2 s is 1.5 s, half way along
    // z.
    player->GetState("Fly")->speed = 0;
    world.Step(1, 0.25f);
    ExpectVectorNear(cam->localPosition(), {10, 0, 5});

    player->GetState("Fly")->speed = 1;
    player->SetEnabled(false);  // a disabled player holds
    world.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(player->GetState("Fly")->time(), 1.5f);
    // Paused before the player is enabled again, so that no frame can move the clock in between.
    world.world().time().timeScale = 0;  // so does a paused game
    player->SetEnabled(true);
    world.Step(2, 0.25f);
    EXPECT_FLOAT_EQ(player->GetState("Fly")->time(), 1.5f);
}

TEST_F(AnimationTest, EventsMayAddClipsAndReplaceTheOnePlaying) {
    auto clip = FlightClip();
    clip->AddEvent(0.5f, "Half");
    clip->AddEvent(1.0f, "Done");
    Build(clip);
    auto other = std::make_shared<AnimationClip>();
    other->AddPositionKey("Cam", 0, {0, 7, 0});
    player->SetEventHandler([&](const AnimationEvent& e) {
        if (e.function == "Half")
            for (int i = 0; i < 20; ++i)
                player->AddClip(other, "extra" + std::to_string(i));  // moves the states
        if (e.function == "Done") player->AddClip(other, "Fly");      // frees the clip being played
    });
    player->Play("Fly");
    world.Step(8, 0.25f);
    EXPECT_EQ(receiver->calls, (std::map<std::string, int>{{"Half", 1}, {"Done", 1}}));
    // The 20 extra clips and "Fly", whose replacement takes over the name instead of adding a
    // state.
    EXPECT_EQ(player->clipCount(), 21);
    EXPECT_FALSE(player->IsPlaying("Fly")) << "the replacement waits to be played";
    player->Play("Fly");
    world.Step();
    ExpectVectorNear(cam->localPosition(), {0, 7, 0});
}

TEST_F(AnimationTest, BadNamesAreLoggedOnceAndSkipped) {
    auto clip = FlightClip();
    clip->AddPositionKey("Missing/Child", 0, {1, 1, 1});
    clip->AddEvent(0.5f, "NoSuchOperation");
    Build(clip);
    // Takes away the handler that Build set, so the "alpha" track has nothing to receive it.
    player->SetFloatHandler(nullptr);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(player->Play("Flight"));
    player->Play("Fly");
    // 12 frames are 3 s, past the clip's end, so the second Play runs the whole clip again and
    // would repeat its warnings if they were not held to one each.
    world.Step(12, 0.25f);
    player->Play("Fly");
    world.Step(12, 0.25f);
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 4) << world.Problems();
    for (const char* what :
         {"no clip named \"Flight\"", "\"Missing/Child\", which is not below it", "calls \"NoSuchOperation\"",
          "animates \"alpha\" but nothing takes float values"})
        EXPECT_TRUE(world.log().Contains(LogLevel::Warning, what)) << what;
    SCOPED_TRACE("the other tracks still play");
    ExpectVectorNear(cam->localPosition(), {10, 0, 10});
}

}  // namespace
}  // namespace ks
