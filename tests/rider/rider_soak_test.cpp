// Ten minutes of headless riding with a crash and a restart every few seconds: the scene does not grow.

#include <gtest/gtest.h>

#include <cmath>

#include "rider/rider_fixture.h"

namespace kickstand {
namespace {

TEST(RiderSoak, TenMinutesOfCrashesAndRestartsKeepTheObjectCountBounded) {
    test::RiddenBikeWithRider r;
    r.Ride(0.5f);
    ks::World& world = r.tw.world();
    const std::size_t objects = world.objectCount();
    const std::size_t behaviours = world.behaviourCount();
    std::size_t mostObjects = objects;
    int crashes = 0;
    float t = 0.0f;
    while (t < 600.0f) {
        // Ride a weaving line for a few seconds, then come off and get back on.
        r.hub->Vertical = 0.9f;
        for (int i = 0; i < 300; ++i, t += 0.02f) {
            r.hub->Horizontal = 0.4f * std::sin(t * 1.7f);
            r.tw.Step();
        }
        r.hub->Vertical = 0.0f;
        r.hub->Horizontal = 0.0f;
        r.Crash();
        ++crashes;
        for (int i = 0; i < 100; ++i, t += 0.02f) {
            r.tw.Step();
            mostObjects = std::max(mostObjects, world.objectCount());
            ASSERT_LE(r.RagdollCount(), 1);
        }
        r.HoldRestart();
        r.tw.Step();
        t += 0.14f;
        ASSERT_EQ(r.RagdollCount(), 0) << "after crash " << crashes;
    }
    EXPECT_GE(crashes, 70);  // one every 8 s
    EXPECT_EQ(world.objectCount(), objects) << "every copy is gone after its restart";
    EXPECT_EQ(world.behaviourCount(), behaviours);
    EXPECT_LE(mostObjects, objects + 60) << "one ragdoll's worth at most";
    EXPECT_EQ(r.tw.Problems(), "");
}

}  // namespace
}  // namespace kickstand
