#pragma once
// A spring with a damper, as a wheel's suspension uses it.

namespace ks {

struct JointSpring {
    /// Spring rate (N/m).
    float spring = 35000.0f;
    /// Damper rate (N s/m).
    float damper = 4500.0f;
    /// Where the spring rests along the travel: 0 = fully extended, 1 = fully compressed.
    float targetPosition = 0.5f;
};

}  // namespace ks
