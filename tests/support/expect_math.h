#pragma once
// Component-wise comparisons of vectors for tests; the failure names the component.

#include <gtest/gtest.h>

#include "engine/core/vector3.h"

namespace ks::test {

inline void ExpectVectorNear(Vector3 actual, Vector3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

}  // namespace ks::test
