#pragma once
// Level of detail by distance: level 0 is the finest, each further level coarser. A level holds
// until the distance passes its band's edge by a margin, so a tile or a tree standing near an edge
// does not flip between two levels from frame to frame.

#include <span>

namespace ks {

struct LodBands {
    /// Level i is drawn up to switchDistances[i] (m, ascending); the last level beyond the last one.
    std::span<const float> switchDistances;
    /// The margin around each edge, as a fraction of its distance (0.1 = 10 %).
    float hysteresis = 0.1f;
    int levels() const { return static_cast<int>(switchDistances.size()) + 1; }
};

/// The level for an object at `distance` (m) that was drawn at `current` (-1: not yet drawn).
int ChooseLod(float distance, int current, const LodBands& bands);

}  // namespace ks
