#include <gtest/gtest.h>

#include "engine/physics/physics_world.h"
#include "physics_scene.h"
#include "support/expect_math.h"
#include "support/test_world.h"

namespace ks {
namespace {

using test::CreateBox;
using test::CreateGround;

TEST(Rigidbody, BoxFallsAndRestsOnTheGround) {
    test::TestWorld tw;
    Handle<Rigidbody> box;
    tw.Build([&](World& w) {
        CreateGround(w);
        box = &CreateBox(w, "Box", {0.0f, 3.0f, 0.0f});
    });
    tw.Simulate(0.5f);
    EXPECT_LT(box->position().y, 2.0f) << "it falls";
    tw.Simulate(3.0f);
    EXPECT_NEAR(box->position().y, 0.5f, 0.02f) << "it rests on top of the ground";
    EXPECT_LT(box->velocity().magnitude(), 0.05f);
    EXPECT_NEAR(box->transform().position().y, box->position().y, 1e-4f) << "the transform shows the pose";
    EXPECT_EQ(tw.Problems(), "");
}

}  // namespace
}  // namespace ks
