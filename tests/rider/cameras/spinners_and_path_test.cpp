// Decorative spinners (per frame and per second) and the path's nodes.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "rider/cameras/path_b.h"
#include "rider/cameras/spinners.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

// Compares two spinner components at different frame lengths and checks the node list that PathB
// collects from its hierarchy. The spinner test builds a new world for each case, steps it and
// compares the local rotations. The path test calls OnDrawGizmosSelected directly and steps no
// frames.
TEST(Spinners, RotationStepsPerFrameAndRotationVectorPerSecond) {
    struct Case {
        int frames;
        float dt;
        float rotationY, vectorX;
        const char* why;
    };
    // Both cases run 10 frames, so Rotation ends at -10 in each. RotationVector follows elapsed
    // time instead: 0.1 s × 30 = 3 degrees, 0.5 s × 30 = 15.
    const Case cases[] = {
        {10, 0.01f, -10.0f, -3.0f, "fast frames: one degree each, 30 degrees per second"},
        {10, 0.05f, -10.0f, -15.0f, "slow frames turn Rotation no further"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ks::test::TestWorld world;
        world.Build([](ks::World& w) {
            ks::GameObject& a = w.CreateObject("Spinner");
            a.transform().SetEulerAngles({20, 0, 0});  // own axes, not the world's
            a.AddComponent<Rotation>();
            w.CreateObject("Tumbler").AddComponent<RotationVector>();
        });
        world.Step(c.frames, c.dt);
        const ks::Quaternion spun = world.Find("Spinner")->transform().localRotation();
        // The spin is multiplied on the right, so it turns about the tilted object's own up axis.
        const ks::Quaternion expected =
            ks::Quaternion::Euler(20, 0, 0) * ks::Quaternion::AngleAxis(c.rotationY, ks::Vector3::up());
        EXPECT_LT(ks::Quaternion::Angle(spun, expected), 0.01f);
        EXPECT_LT(ks::Quaternion::Angle(world.Find("Tumbler")->transform().localRotation(),
                                        ks::Quaternion::AngleAxis(c.vectorX, ks::Vector3::right())),
                  0.01f);
    }
}

TEST(PathNodes, EveryTransformBelowInHierarchyOrderRebuiltEachTime) {
    ks::World world;
    ks::GameObject& path = world.CreateObject("Path");
    PathB& b = path.AddComponent<PathB>();
    ks::GameObject& a = world.CreateObject("A", &path.transform());
    world.CreateObject("A1", &a.transform());
    world.CreateObject("B", &path.transform());
    b.OnDrawGizmosSelected();
    // The second call would leave six names if the list were not emptied first.
    b.OnDrawGizmosSelected();
    std::vector<std::string> names;
    for (const auto& n : b.nodes) names.push_back(n->gameObject().name());
    // A1 comes before B, so children follow their parent directly, and Path itself is not listed.
    EXPECT_EQ(names, (std::vector<std::string>{"A", "A1", "B"}));
}

}  // namespace
}  // namespace kickstand
