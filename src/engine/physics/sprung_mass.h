#pragma once
// How a body's weight is shared among the wheels that carry it.

#include <span>

#include "engine/core/vector2.h"

namespace ks::physics {

/// Shares totalMass (kg) among supports at these positions (m; the body's local x and z, measured
/// from the centre of mass) by the lever rule: the shares add up to totalMass and balance about the
/// centre of mass. With more supports than the rule needs, the most even such sharing is taken; a
/// centre of mass outside the supports gives the far ones nothing. shares must be as long as positions.
void ShareByLeverRule(std::span<const Vector2> positions, float totalMass, std::span<float> shares);

}  // namespace ks::physics
