// The crash ragdoll and the comeback: one copy per crash in the rider's pose, none after a restart.

#include <gtest/gtest.h>

#include "rider/rider_fixture.h"
#include "support/expect_math.h"

namespace kickstand {
namespace {

TEST(Ragdoll, SmokeCrashMakesACopy) {
    test::RiddenBikeWithRider r;
    r.Ride(1.0f);
    r.Crash();
    EXPECT_EQ(r.RagdollCount(), 1);
    r.Ride(2.0f);
    EXPECT_EQ(r.tw.Problems(), "");
}

}  // namespace
}  // namespace kickstand
