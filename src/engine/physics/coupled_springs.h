#pragma once
// The suspension springs of one body, solved together: every spring's push moves the points of the
// others, so solving them one by one would settle the body askew or ring.

#include <span>

namespace ks::physics {

/// Solves (1 + stiffness_i W_ij) J_j = rhs_i for impulses J that only push (J >= 0): a spring that
/// would pull is dropped and the others are solved again. W is the row-major n x n response (the
/// change of contact i's closing speed per unit impulse at contact j); stiffness_i = dt (k dt + c).
/// All spans hold n (W n * n) values; n is at most 16.
void SolvePushingSprings(std::span<const float> response, std::span<const float> stiffness,
                         std::span<const float> rhs, std::span<float> impulses);

}  // namespace ks::physics
