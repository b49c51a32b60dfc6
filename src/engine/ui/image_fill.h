#pragma once
// The part of an image that a fill amount shows, as triangles in the unit square (0,0 bottom-left
// to 1,1 top-right); the same coordinates serve as texture coordinates.

#include <array>

#include "engine/core/vector2.h"

namespace ks {

enum class FillMethod { Horizontal, Vertical, Radial360 };

/// Where a fill starts. Horizontal: Left or Right; vertical: Bottom or Top; radial: the edge the
/// sweep starts from (Bottom, Right, Top, Left).
enum class FillOrigin { Left, Right, Bottom, Top };

struct FillTriangle {
    Vector2 p[3];
};

struct FillShape {
    std::array<FillTriangle, 6> triangles{};
    int count = 0;
    /// Covered share of the unit square (0..1).
    float Area() const;
};

/// `amount` is clamped to 0..1; `clockwise` matters for radial fills only (as seen on screen).
FillShape ComputeFill(FillMethod method, FillOrigin origin, float amount, bool clockwise);

}  // namespace ks
