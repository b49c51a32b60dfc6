/*
 * Plays a small four-layer controller on a test rider and reads the bones back to check what an
 * Animator does in a world step. BuildRider puts the Animator and a Spy on one object; a test then
 * sets parameters, layer weights or speed, or hands the Spy a callback that sets goals from inside
 * the animation pass. Posing happens in world.Step, so a new setting shows in the bones only after
 * the next step. Poses are compared as angles between local rotations, hands and grips as world
 * positions.
 */
#include "engine/anim/animator.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/animation_system.h"
#include "support/expect_math.h"
#include "support/rider_skeleton.h"
#include "support/test_world.h"

namespace ks {
namespace {

using test::ExpectVectorNear;

// Base: "lean" blends the spine from 30 degrees left roll through upright to 30 right, all pitched
// forward 10. Layer 1: a chest crouch. Layer 2: a one-second thigh cycle (-40 at 0 s, +20 at 0.5 s).
// Layer 3: a foot-down pose of the left leg.
std::shared_ptr<const AnimatorController> TestController(bool ikOnLayer2 = false) {
    // Layers are numbered in the order of the AddLayer calls below: Base 0, Upper 1, Reverse 2,
    // LowSpeed 3. The tests address them by these numbers, so moving a call changes what they
    // test. Layers 1 to 3 start at weight 0, which leaves just the lean visible until a test
    // raises one of them.
    auto c = std::make_shared<AnimatorController>(AnimatorController::Humanoid());
    const int lean = c->AddParameter("lean");
    c->AddParameter("moveAlong");
    c->AddParameter("reverseSpeed");
    // Left lean is a positive roll about z but sits at the negative end of the parameter, so lean
    // and roll have opposite signs.
    const int left = c->AddPoseMotion(c->AddPose("leanLeft", {{"spine", Quaternion::Euler(10, 0, 30)}}));
    const int mid = c->AddPoseMotion(c->AddPose("seated", {{"spine", Quaternion::Euler(10, 0, 0)}}));
    const int right = c->AddPoseMotion(c->AddPose("leanRight", {{"spine", Quaternion::Euler(10, 0, -30)}}));
    const int crouch = c->AddPoseMotion(c->AddPose("crouch", {{"chest", Quaternion::Euler(20, 0, 0)}}));
    const int pushA = c->AddPoseMotion(c->AddPose("pushA", {{"thigh.L", Quaternion::Euler(-40, 0, 0)}}));
    const int pushB = c->AddPoseMotion(c->AddPose("pushB", {{"thigh.L", Quaternion::Euler(20, 0, 0)}}));
    // This pose shares thigh.L with the cycle on layer 2, which lets a test see which of the two
    // layers wins; shin.L belongs to this pose alone.
    const int foot = c->AddPoseMotion(c->AddPose(
        "footDown", {{"thigh.L", Quaternion::Euler(-10, 0, -20)}, {"shin.L", Quaternion::Euler(10, 0, 0)}}));
    // Between two thresholds the poses mix by distance: lean 0.5 lies halfway from 0 to 1, so the
    // roll is halfway from 0 to -30, which is -15. The last argument turns on the IK pass of the
    // layer; without it the layer gets no OnAnimatorIK call.
    c->AddLayer("Base", c->AddBlendMotion(lean, {{-1, left}, {0, mid}, {1, right}}), 1, true);
    c->AddLayer("Upper", crouch, 0, false);
    // The loop lasts one second with keys at 0 and 0.5, so its second half has no key of its own
    // and runs from pushB back round to pushA.
    c->AddLayer("Reverse", c->AddCycleMotion(1.0f, {{0, pushA}, {0.5f, pushB}}), 0, ikOnLayer2);
    c->AddLayer("LowSpeed", foot, 0, false);
    return c;
}

// Records the hooks it sees; in OnAnimatorIK it runs `ik`.
class Spy : public Behaviour {
public:
    // Borrowed from the test, which must keep the vector alive for as long as the world steps with
    // it set; null records nothing.
    std::vector<std::string>* log = nullptr;
    // Receives the index of the layer whose IK pass is running. It may be empty, and a test can
    // swap or clear it between steps.
    std::function<void(int)> ik;
    void Update() override {
        if (log) log->push_back("Update");
    }
    void OnAnimatorIK(int layer) override {
        if (log) log->push_back("IK " + std::to_string(layer));
        if (ik) ik(layer);
    }
    void LateUpdate() override {
        if (log) log->push_back("LateUpdate");
    }
};

class AnimatorTest : public ::testing::Test {
protected:
    // Refills rider, animator and spy, so a test that calls it again has to drop references it
    // took from the earlier rider. The Spy sits on the same object as the Animator because the IK
    // hook goes to behaviours there and not to those on the bones.
    void BuildRider(std::shared_ptr<const AnimatorController> controller, Vector3 position = {},
                    Quaternion rotation = {}) {
        world.Build([&](World& w) {
            GameObject& r = w.CreateObject("rider");
            r.transform().SetPositionAndRotation(position, rotation);
            test::BuildRiderBones(w, r);
            r.AddComponent<Animator>().SetController(controller);
            spy = &r.AddComponent<Spy>();
        });
        // The spy is caught inside the build callback, while the rider is looked up by name once
        // the build is done.
        rider = world.Find("rider").get();
        animator = rider->GetComponent<Animator>().get();
    }
    // The result is dereferenced straight away, so the name has to be one of the bones made by
    // BuildRiderBones.
    Transform& Bone(std::string_view name) { return *test::FindBone(rider->transform(), name); }
    // Degrees between a bone's local rotation and the expected one.
    float Off(std::string_view bone, Quaternion expected) {
        // Local rotations keep the check independent of the parent bones and of how the rider
        // itself is turned. The angle has no sign, so the expected rotation must carry the
        // direction of the lean.
        return Quaternion::Angle(Bone(bone).localRotation(), expected);
    }

    test::TestWorld world;
    // These three point at objects owned by the world and are null until BuildRider has run.
    GameObject* rider = nullptr;
    Animator* animator = nullptr;
    Spy* spy = nullptr;
};

TEST_F(AnimatorTest, LeanParameterBlendsThePoses) {
    BuildRider(TestController());
    struct Case {
        float lean;
        float roll;
        const char* why;
    };
    // The outer two cases hold the end poses: lean 2.5 lies past the threshold at 1, so the roll
    // stays at -30 and is not carried on to -75.
    const Case cases[] = {
        {-1, 30, "full left pose"},
        {-0.5f, 15, "halfway to the left pose"},
        {0, 0, "upright"},
        {0.5f, -15, "halfway to the right pose"},
        {1, -30, "full right pose"},
        {2.5f, -30, "past the last threshold holds it"},
        {-7, 30, "past the first threshold holds it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        animator->SetFloat("lean", c.lean);
        world.Step();
        // The parameter reads back exactly as set, even at 2.5 or -7; the limiting happens in the
        // blend and not in the stored value.
        EXPECT_FLOAT_EQ(animator->GetFloat("lean"), c.lean);
        EXPECT_LT(Off("spine", Quaternion::Euler(10, 0, c.roll)), 0.05f);
        // The thigh is posed by layers 2 and 3, and both still have weight 0 here.
        EXPECT_LT(Off("thigh.L", Quaternion::identity()), 0.01f) << "bones outside the poses stay at rest";
    }
}

TEST_F(AnimatorTest, LayerWeightsBlendOverTheLayersBelowOnlyOnTheirBones) {
    BuildRider(TestController());
    animator->SetLayerWeight(3, 0.5f);
    world.Step();
    const Quaternion foot = Quaternion::Euler(-10, 0, -20);
    // The base pose has nothing for the thigh, so the half weight mixes the foot-down pose with
    // the rest rotation, which is identity.
    EXPECT_LT(Off("thigh.L", Quaternion::Slerp(Quaternion::identity(), foot, 0.5f)), 0.05f);
    EXPECT_LT(Off("spine", Quaternion::Euler(10, 0, 0)), 0.05f) << "the foot layer does not touch the spine";

    animator->SetLayerWeight(3, 1.0f);
    // The crouch turns the chest, a bone the other layers leave alone, so both upper layers can
    // show at full weight at once.
    animator->SetLayerWeight(1, 1.0f);
    animator->SetLayerWeight(0, 0.0f);  // the base layer always counts fully
    world.Step();
    EXPECT_LT(Off("thigh.L", foot), 0.05f);
    EXPECT_LT(Off("shin.L", Quaternion::Euler(10, 0, 0)), 0.05f);
    EXPECT_LT(Off("chest", Quaternion::Euler(20, 0, 0)), 0.05f);
    // The spine keeps its 10 degrees of pitch although the base weight was just set to 0.
    EXPECT_LT(Off("spine", Quaternion::Euler(10, 0, 0)), 0.05f);

    // A higher layer at full weight wins over a lower one on the same bone.
    animator->SetLayerWeight(2, 1.0f);
    world.Step();
    EXPECT_LT(Off("thigh.L", foot), 0.05f);
    animator->SetLayerWeight(3, 0.0f);
    world.Step();
    // The cycle turns the thigh about x only, while the foot-down pose also rolls it by 20
    // degrees. The two are therefore at least 20 degrees apart at any moment of the cycle, and the
    // check does not depend on its phase.
    EXPECT_GT(Off("thigh.L", foot), 5.0f) << "with layer 3 off, the cycle of layer 2 shows";
}

TEST_F(AnimatorTest, LayerWeightsAreClampedAndBadLayersLoggedOnce) {
    BuildRider(TestController());
    const struct {
        float set;
        float read;
    } cases[] = {
        {0.25f, 0.25f}, {1.5f, 1.0f}, {-1.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    // Weights are held to the range 0 to 1. NaN fails every ordered comparison, so it needs a case
    // of its own; it reads back as 0.
    for (const auto& c : cases) {
        animator->SetLayerWeight(3, c.set);
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(3), c.read) << c.set;
    }
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0f);
    // The controller has layers 0 to 3. Five calls with the same bad index give one warning, and
    // reading that layer gives 0.
    for (int i = 0; i < 5; ++i) animator->SetLayerWeight(7, 1.0f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(7), 0.0f);
    // The count also covers the loop above: clamping a weight, even from NaN, logs no warning.
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 1) << world.Problems();
    EXPECT_TRUE(world.log().Contains(LogLevel::Warning, "no layer 7"));
}

TEST_F(AnimatorTest, PlaybackSpeedDrivesTheCycle) {
    struct Case {
        float speed;
        int frames;  // of 0.05 s
        float thigh;
        const char* why;
    };
    // The cycle time is speed times frames times 0.05 s. Five frames at speed 1 make 0.25 s,
    // halfway from -40 to 20, which is -10. Five frames at speed -1 make -0.25 s, which wraps to
    // 0.75 s, halfway from 20 back to -40 and again -10.
    const Case cases[] = {
        {1, 5, -10, "a quarter second: halfway from the first key to the second"},
        {1, 10, 20, "half a second: the second key"},
        {1, 15, -10, "three quarters: halfway back round to the first key"},
        {0.5f, 10, -10, "half speed takes twice as long"},
        {0, 13, -40, "speed 0 holds the first key"},
        {-1, 5, -10, "backwards runs the loop the other way"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new rider for each case starts the cycle at 0 s; with a shared one the time of the
        // earlier cases would add up.
        BuildRider(TestController());
        animator->SetLayerWeight(2, 1.0f);
        animator->SetSpeed(c.speed);
        world.Step(c.frames, 0.05f);
        EXPECT_LT(Off("thigh.L", Quaternion::Euler(c.thigh, 0, 0)), 0.1f);
    }
}

TEST_F(AnimatorTest, IKHookRunsAfterTheBlendOncePerIKLayerBeforeLateUpdate) {
    BuildRider(TestController(/*ikOnLayer2=*/true));
    std::vector<std::string> log;
    spy->log = &log;
    Quaternion spineDuringHook;
    // The hook runs once for layer 0 and once for layer 2, and the later call overwrites what the
    // earlier one stored.
    spy->ik = [&](int) { spineDuringHook = Bone("spine").localRotation(); };
    // A behaviour on a bone is not the animated object's and gets no IK hook.
    Spy& onHead = Bone("head").gameObject().AddComponent<Spy>();
    std::vector<std::string> headLog;
    onHead.log = &headLog;
    world.Step();  // the head spy starts

    // Drops what the first step recorded, so the comparison below covers exactly one frame with
    // both spies running.
    log.clear();
    headLog.clear();
    // The last frame was upright, 30 degrees of roll away. A hook that ran before the blend would
    // read that old pose and fail the angle check.
    animator->SetFloat("lean", -1);
    world.Step();
    // Layers 1 and 3 were added without an IK pass, so they are blended but call no hook.
    EXPECT_EQ(log, (std::vector<std::string>{"Update", "IK 0", "IK 2", "LateUpdate"}));
    EXPECT_EQ(headLog, (std::vector<std::string>{"Update", "LateUpdate"}));
    EXPECT_LT(Quaternion::Angle(spineDuringHook, Quaternion::Euler(10, 0, 30)), 0.05f)
        << "the hook sees this frame's blended pose";

    // Disabling the component silences the IK hook along with Update and LateUpdate, though the
    // Animator itself stays enabled.
    spy->SetEnabled(false);
    log.clear();
    world.Step();
    EXPECT_TRUE(log.empty());
}

TEST_F(AnimatorTest, HandGoalsPinTheHandsAndAreClearedEachFrame) {
    // The rider stands away from the origin and turned by 90 degrees, so a mix-up of local and
    // world space would move the hands visibly.
    BuildRider(TestController(), {5, 0, 3}, Quaternion::Euler(0, 90, 0));
    // This step runs without goals, which gives the purely animated hand positions used for
    // comparison further down.
    world.Step();
    const Vector3 leftAnimated = Bone("hand.L").position();
    const Vector3 rightAnimated = Bone("hand.R").position();
    // A grip ahead of the right shoulder, within reach.
    const Vector3 grip = rider->transform().TransformPoint({0.25f, 1.3f, 0.35f});
    // Goals are given in world space, so the grip's local turn is multiplied onto the rider's own
    // rotation.
    const Quaternion gripRotation = rider->transform().rotation() * Quaternion::Euler(0, 0, 90);
    // Captured by reference in the hook, so assigning a new value changes the goal weight of the
    // next step.
    float positionWeight = 1.0f;
    spy->ik = [&](int) {
        animator->SetIKPosition(AvatarIKGoal::RightHand, grip);
        animator->SetIKRotation(AvatarIKGoal::RightHand, gripRotation);
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, positionWeight);
        animator->SetIKRotationWeight(AvatarIKGoal::RightHand, 1);
    };
    world.Step();
    ExpectVectorNear(Bone("hand.R").position(), grip, 2e-3f);
    EXPECT_LT(Quaternion::Angle(Bone("hand.R").rotation(), gripRotation), 0.1f);
    ExpectVectorNear(Bone("hand.L").position(), leftAnimated, 1e-4f);  // no left goal: the pose's hand
    // The forearm is still 0.25 m long: the hand got to the grip by turning the joints and not by
    // being moved off the arm.
    EXPECT_NEAR((Bone("hand.R").position() - Bone("forearm.R").position()).magnitude(), 0.25f, 1e-4f);

    positionWeight = 0.5f;
    world.Step();
    // Half the weight puts the hand halfway between its animated position and the grip.
    ExpectVectorNear(Bone("hand.R").position(), Vector3::Lerp(rightAnimated, grip, 0.5f), 2e-3f);

    spy->ik = nullptr;  // goals are set anew every frame; none now
    world.Step();
    ExpectVectorNear(Bone("hand.R").position(), rightAnimated, 1e-4f);
    // The weight reads 0 although the last hook set 0.5, so the pass resets the goals itself; a
    // hook has to set them again in each frame it wants them.
    EXPECT_FLOAT_EQ(animator->GetIKPositionWeight(AvatarIKGoal::RightHand), 0.0f);
}

TEST_F(AnimatorTest, ASettledPoseIsLeftStandingAndAnyChangePosesItAgain) {
    BuildRider(TestController());
    // A grip that rides with the rider, as a handlebar's would.
    Vector3 gripLocal{0.25f, 1.3f, 0.35f};
    auto grip = [&] { return rider->transform().TransformPoint(gripLocal); };
    // The hook asks for the grip anew in each frame, so the goal follows both the rider and
    // changes to gripLocal.
    spy->ik = [&](int) {
        animator->SetIKPosition(AvatarIKGoal::RightHand, grip());
        animator->SetIKPositionWeight(AvatarIKGoal::RightHand, 1);
    };
    animator->SetFloat("lean", -0.5f);
    world.Step(2);
    const Quaternion leaning = Quaternion::Euler(10, 0, 15);
    // A version that stays the same stands for a bone that was not written. The spine covers the
    // blended pose and the right hand covers the arm moved by IK.
    auto versions = [&] { return std::vector<uint32_t>{Bone("spine").version(), Bone("hand.R").version()}; };
    const std::vector<uint32_t> settled = versions();
    world.Step(3);
    EXPECT_EQ(versions(), settled) << "nothing changed, so no bone was written";
    // Leaving the pose alone must not drop the goal: the hand is still on the grip after three
    // frames without a write.
    ExpectVectorNear(Bone("hand.R").position(), grip(), 2e-3f);

    struct Change {
        const char* why;
        std::function<void()> make;
    };
    // The changes add up, as the rider is not rebuilt in between. Each has to show after a single
    // step, and the spine must return to the lean of -0.5, a roll of 15, even after being turned
    // 80 degrees from outside.
    const Change changes[] = {
        {"the rider moved",
         [&] {
             rider->transform().SetPosition({0.0f, 0.2f, 1.0f});
         }},
        {"a bone was turned from outside",
         [&] { Bone("spine").SetLocalRotation(Quaternion::Euler(0, 80, 0)); }},
        {"the goal moved",
         [&] {
             gripLocal += Vector3{0.0f, -0.05f, 0.02f};
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.why);
        c.make();
        world.Step();
        EXPECT_LT(Off("spine", leaning), 0.05f);
        ExpectVectorNear(Bone("hand.R").position(), grip(), 2e-3f);
    }
    // A cycle moves on with time alone.
    animator->SetLayerWeight(2, 1.0f);
    world.Step();
    const Quaternion thigh = Bone("thigh.L").localRotation();
    world.Step(5);
    EXPECT_GT(Quaternion::Angle(Bone("thigh.L").localRotation(), thigh), 1.0f);
}

TEST_F(AnimatorTest, LookAtTurnsTheHeadWithinItsLimits) {
    // The rest pose: the head faces the rider's forward before the look-at.
    auto c = std::make_shared<AnimatorController>(AnimatorController::Humanoid());
    // Motion -1 gives the layer nothing to play, so the bones keep their rest pose. The IK pass is
    // on, because the look-at is set from the hook.
    c->AddLayer("Base", -1, 1, true);
    BuildRider(c, {5, 0, 3}, Quaternion::Euler(0, 90, 0));
    Vector3 target;
    float weight = 1.0f;
    spy->ik = [&](int) {
        animator->SetLookAtPosition(target);
        animator->SetLookAtWeight(weight);
    };
    const Transform& root = rider->transform();
    const auto headFacing = [&] { return Bone("head").rotation() * Vector3::forward(); };
    // Worked out afresh at each call, since the neck takes part in the turn and can shift the head
    // it carries.
    const auto headToTarget = [&] { return target - Bone("head").position(); };

    target = root.TransformPoint({2, 2.5f, 4});  // ahead, to the right and a little up
    world.Step();
    EXPECT_LT(Vector3::Angle(headFacing(), headToTarget()), 0.1f);

    weight = 0.5f;
    world.Step();
    // The rest pose faces straight ahead, so the angle from the rider's forward to the target is
    // the full turn, and weight 0.5 should cover half of it.
    const float full = Vector3::Angle(root.forward(), headToTarget());
    EXPECT_NEAR(Vector3::Angle(headFacing(), root.forward()), full * 0.5f, 0.3f);

    weight = 1.0f;
    // Seen from the rider, 3 to the right and 4 behind is a yaw of about 143 degrees, well past
    // the limit of 70.
    target = root.TransformPoint({3, 1.75f, -4});  // behind on the right, at eye height
    world.Step();
    // Brings the facing back into the rider's own space, so that the yaw counts from the rider's
    // forward and not from the world's. A positive x is to the right.
    const Vector3 f = Quaternion::Inverse(root.rotation()) * headFacing();
    EXPECT_NEAR(Mathf::Atan2(f.x, f.z) * Mathf::Rad2Deg, 70.0f, 0.2f) << "yaw stops at the limit";
    EXPECT_GT(Vector3::Angle(Bone("neck").rotation() * Vector3::forward(), root.forward()), 5.0f)
        << "the neck takes part of the turn";
}

TEST_F(AnimatorTest, BadNamesAndValuesAreLoggedOnceAndIgnored) {
    // The shared controller is const, so the extra layer goes onto a copy. Its pose names a bone
    // that the rider lacks, and weight 1 makes the layer count from the first step.
    auto c = std::make_shared<AnimatorController>(*TestController());
    c->AddLayer("Tail", c->AddPoseMotion(c->AddPose("wag", {{"tail", Quaternion::Euler(0, 30, 0)}})), 1,
                false);
    BuildRider(c);
    for (int i = 0; i < 3; ++i) {
        animator->SetFloat("speed", 1);
        EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 0.0f);
        animator->SetFloat("lean", 0.4f);
        // Infinity is refused and the 0.4 set just before stays in place.
        animator->SetFloat("lean", std::numeric_limits<float>::infinity());
        world.Step();
    }
    EXPECT_FLOAT_EQ(animator->GetFloat("lean"), 0.4f);
    // Three rounds of three mistakes give three warnings: one for the unknown parameter, one for
    // the infinite value and one for the missing bone. Setting and reading "speed" share a single
    // warning.
    EXPECT_EQ(world.log().Count(LogLevel::Warning), 3) << world.Problems();
    EXPECT_TRUE(world.log().Contains("no float parameter \"speed\""));
    EXPECT_TRUE(world.log().Contains("\"lean\" was given a value that is not a number"));
    EXPECT_TRUE(world.log().Contains("no bone named tail"));
}

TEST_F(AnimatorTest, HooksThatThrowOrSwapTheControllerDoNotBreakThePass) {
    BuildRider(TestController());
    Spy& second = rider->AddComponent<Spy>();
    int secondCalls = 0;
    // Only layer 0 has an IK pass here, so two steps make two calls.
    second.ik = [&](int) { ++secondCalls; };
    spy->ik = [](int) { throw MissingReferenceError("IK_rightHandTarget"); };
    world.Step(2);
    EXPECT_EQ(secondCalls, 2) << "a hook that throws does not stop the next one";
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "OnAnimatorIK failed in component Spy"))
        << world.Problems();

    // A hook that gives the animator another controller while its own is being played.
    auto other = std::make_shared<AnimatorController>(AnimatorController::Humanoid());
    other->AddParameter("lean");
    other->AddLayer("Base",
                    other->AddPoseMotion(other->AddPose("tilt", {{"chest", Quaternion::Euler(0, 0, 25)}})), 1,
                    true);
    bool swapped = false;
    spy->ik = [&](int) {
        // Swaps on the first call only; later calls leave the new controller in place.
        if (!swapped) animator->SetController(other);
        swapped = true;
    };
    // The swap happens in the middle of the first step, and the second step plays the new
    // controller from the start.
    world.Step(2);
    EXPECT_EQ(animator->controller(), other.get());
    EXPECT_LT(Off("chest", Quaternion::Euler(0, 0, 25)), 0.05f);
}

TEST_F(AnimatorTest, AnimatorsLeaveThePassWhenDisabledOrDestroyed) {
    BuildRider(TestController());
    AnimationSystem& system = world.world().System<AnimationSystem>();
    EXPECT_EQ(system.animatorCount(), 1u);
    // The lean is set before the animator is disabled, so a pass that still posed it would roll
    // the spine by 30 degrees. No step has run yet, so the spine is still at rest.
    animator->SetFloat("lean", -1);
    animator->SetEnabled(false);
    world.Step();
    EXPECT_LT(Off("spine", Quaternion::identity()), 0.01f) << "a disabled animator moves nothing";
    EXPECT_EQ(system.animatorCount(), 0u);
    animator->SetEnabled(true);
    world.Step();
    // The lean set before disabling has survived and takes effect again.
    EXPECT_LT(Off("spine", Quaternion::Euler(10, 0, 30)), 0.05f);
    // From here on rider, animator and spy must not be used, since their object is being
    // destroyed; the system is owned by the world and can still be asked.
    world.world().Destroy(*rider);
    world.Step(2);
    EXPECT_EQ(system.animatorCount(), 0u);
}

}  // namespace
}  // namespace ks
