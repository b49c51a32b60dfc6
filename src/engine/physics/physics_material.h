#pragma once
// How a collider's surface behaves in contact.

namespace ks {

/// Two touching surfaces use the average of their frictions and the larger bounciness.
struct PhysicsMaterial {
    /// Coulomb friction coefficient (dimensionless, >= 0).
    float friction = 0.6f;
    /// Share of the approach speed given back on impact (0 = dead, 1 = perfectly elastic).
    float bounciness = 0.0f;
};

}  // namespace ks
