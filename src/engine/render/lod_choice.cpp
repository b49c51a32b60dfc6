/*
 * Picks a detail level from distance, starting afresh when the current level is out of range and
 * otherwise moving only past a margin.
 */
#include "engine/render/lod_choice.h"

#include <algorithm>

namespace ks {

int ChooseLod(float distance, int current, const LodBands& bands) {
    const std::span<const float> edges = bands.switchDistances;
    const int last = static_cast<int>(edges.size());
    if (current < 0 || current > last) {
        int level = 0;
        while (level < last && distance > edges[static_cast<std::size_t>(level)]) ++level;
        return level;
    }
    // With an edge at 100 and hysteresis 0.1, coarser starts above 110 and finer below 90.
    const float grow = 1.0f + bands.hysteresis, shrink = 1.0f - bands.hysteresis;
    int level = current;
    while (level < last && distance > edges[static_cast<std::size_t>(level)] * grow) ++level;
    while (level > 0 && distance < edges[static_cast<std::size_t>(level - 1)] * shrink) --level;
    return level;
}

}  // namespace ks
