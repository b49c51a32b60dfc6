/*
 * Loads animator controllers from files and from text, and checks both what a good file yields and
 * what a faulty one reports. The first test also puts the rider's controller on a skeleton and
 * steps it, so that its parameters and layers are seen to move bones. Loader errors are read from
 * the test world's log, so the world is created before each load. Whether the load succeeds or
 * not, the loader is expected to hand back a controller with at least one layer.
 */
#include "engine/anim/animator_controller_file.h"

#include <cmath>

#include <gtest/gtest.h>

#include "engine/anim/animator.h"
#include "support/rider_skeleton.h"
#include "support/test_world.h"

namespace ks {
namespace {

TEST(AnimatorControllerFile, TheRiderFileGivesWhatTheRiderDrives) {
    test::TestWorld world;
    const std::shared_ptr<const AnimatorController> c = LoadAnimatorController("anim/rider.json");
    EXPECT_EQ(world.Problems(), "");
    // FindParameter returns an index, and a negative one means the name is unknown.
    for (const char* p : {"lean", "moveAlong", "reverseSpeed"}) EXPECT_GE(c->FindParameter(p), 0) << p;
    // Stops the test here if there are too few layers, because indices 2 and 3 are read below.
    ASSERT_GE(c->layers().size(), 4u);
    EXPECT_TRUE(c->layers()[0].ikPass);
    EXPECT_EQ(c->motions()[static_cast<std::size_t>(c->layers()[2].motion)].kind, Motion::Kind::Cycle)
        << "layer 2 is the reversing push, paced by the playback speed";
    EXPECT_FLOAT_EQ(c->layers()[2].defaultWeight, 0.0f);
    EXPECT_FLOAT_EQ(c->layers()[3].defaultWeight, 0.0f);
    EXPECT_TRUE(c->limb(AvatarIKGoal::RightHand).valid() && c->limb(AvatarIKGoal::LeftHand).valid());

    // On a rider skeleton: steering left and right lean the hips opposite ways; every bone stays a rotation.
    Animator* animator = nullptr;
    world.Build([&](World& w) {
        GameObject& rider = w.CreateObject("rider");
        test::BuildRiderBones(w, rider);
        animator = &rider.AddComponent<Animator>();
        animator->SetController(c);
    });
    Transform& hips = *animator->GetBone("hips");
    float roll[2];
    // Passes 0 and 1 steer each way and record the roll. Pass 2 steers right again with the upper
    // layers mixed in and checks just the bone rotations, which is why roll has two entries.
    for (int side = 0; side < 3; ++side) {
        animator->SetFloat("lean", side == 0 ? -1.0f : 1.0f);
        animator->SetFloat("moveAlong", 0.5f);
        if (side == 2) {  // every layer half in
            animator->SetLayerWeight(2, 0.5f);
            animator->SetLayerWeight(3, 0.5f);
        }
        world.Step(7);
        // DeltaAngle makes the angle signed: a hip angle of 350 degrees counts as -10, so the two
        // sides can be told apart by sign.
        if (side < 2) roll[side] = Mathf::DeltaAngle(0, hips.localEulerAngles().z);
        for (const test::BoneDef& b : test::kRiderBones) {
            const Quaternion q = test::FindBone(hips.root(), b.name)->localRotation();
            // The squared length of a rotation quaternion is 1, and mixing several poses without
            // normalizing would pull it away from that.
            EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-4f) << b.name;
        }
    }
    EXPECT_GT(roll[0], 5.0f) << "lean -1 (steering left) tilts the hips left";
    EXPECT_LT(roll[1], -5.0f);
    EXPECT_EQ(world.Problems(), "");
}

TEST(AnimatorControllerFile, MistakesAreNamedAndTheRestStillLoads) {
    struct Case {
        const char* text;
        // A fragment of the expected log message. It mostly holds the path to the faulty value,
        // such as poses[0].bones.hips[1], with indices counted from 0.
        const char* error;
        const char* why;
    };
    // The two oversized numbers fail at different stages. 1e400 does not fit a double, so the text
    // itself is refused at column 48, where the number starts; 1e39 fits a double but not a float,
    // whose limit is about 3.4e38, so the error names the value's path. For key times the cycle's
    // end is excluded: with a cycle of 1, a key at 1 is refused.
    const Case cases[] = {
        {"{ \"poses\": [ ", "test.json: line 1", "not JSON"},
        {"[1, 2]", "test.json: expected an object", "not an object"},
        {R"({"poses": [{"name": "a", "bones": {"hips": [1, 2]}}]})",
         "poses[0].bones.hips: expected three angles", "two angles"},
        {R"({"poses": [{"name": "a", "bones": {"hips": [1, "x", 2]}}]})", "poses[0].bones.hips[1]",
         "an angle that is text"},
        {R"({"poses": [{"name": "a", "bones": {}}, {"name": "a", "bones": {}}]})",
         "pose \"a\" is named twice", "a pose named twice"},
        {R"({"layers": [{"motion": {"pose": "nope"}}]})", "layers[0].motion.pose: no pose named \"nope\"",
         "an unknown pose"},
        {R"({"layers": [{"motion": {"blend": "lean", "children": []}}]})",
         "layers[0].motion.blend: no parameter named \"lean\"", "an unknown parameter"},
        {R"({"poses": [{"name": "a", "bones": {}}], "layers": [{"motion": {"pose": "a", "cycle": 1, "keys": []}}]})",
         "a motion needs exactly one", "two kinds of motion at once"},
        {R"({"poses": [{"name": "a", "bones": {}}],
             "layers": [{"motion": {"cycle": 1, "keys": [{"at": 1, "pose": "a"}]}}]})",
         "key times must lie within", "a key at the cycle's end"},
        {R"({"layers": [{}, {"weight": 2}]})", "layers[1].weight: must lie within [0, 1]",
         "a weight above 1"},
        {R"({"ik": {"leftHand": ["a", "b"]}})", "ik.leftHand: expected three bone names", "a short chain"},
        {R"({"lookAt": {"maxYaw": 400}})", "lookAt.maxYaw: must lie within", "a yaw limit past half a turn"},
        {R"({"poses": [{"name": "a", "bones": {"hips": [1, 1e400, 2]}}]})", "test.json: line 1, column 48",
         "a number too large for a double"},
        {R"({"poses": [{"name": "a", "bones": {"hips": [1, 1e39, 2]}}]})",
         "poses[0].bones.hips[1]: the number", "an angle too large for a float"},
        {R"({"poses": [{"name": "a", "bones": {"hips": [1, 2, 9000]}}]})",
         "poses[0].bones.hips[2]: must lie in", "an angle of many turns"},
        {R"({"parameters": [{"name": "lean", "default": 1e30}]})", "parameters[0].default: must lie in",
         "a parameter default beyond any blend"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new world for each case, so an error logged by an earlier one cannot satisfy the
        // check.
        test::TestWorld world;
        const std::shared_ptr<const AnimatorController> controller =
            ParseAnimatorController(c.text, "test.json");
        EXPECT_TRUE(world.log().Contains(LogLevel::Error, c.error)) << world.Problems();
        // Stops before the dereference below if no controller came back, even for text that is not
        // JSON.
        ASSERT_TRUE(controller);
        ASSERT_FALSE(controller->layers().empty()) << "an animator always has a base layer";
    }
}

TEST(AnimatorControllerFile, AMissingFileGivesTheFallbackThatStillDoesIK) {
    test::TestWorld world;
    const std::shared_ptr<const AnimatorController> c = LoadAnimatorController("anim/no_such_rider.json");
    EXPECT_TRUE(world.log().Contains(LogLevel::Error, "anim/no_such_rider.json")) << world.Problems();
    // The fallback has a single layer with its IK pass on, and it names the arm bones and the
    // head, so hands and gaze can still be aimed without the file's poses.
    ASSERT_EQ(c->layers().size(), 1u);
    EXPECT_TRUE(c->layers()[0].ikPass);
    EXPECT_TRUE(c->limb(AvatarIKGoal::RightHand).valid());
    EXPECT_GE(c->lookAt().head, 0);
}

}  // namespace
}  // namespace ks
