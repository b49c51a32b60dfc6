#include "scenes/test_track/track_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"

namespace kickstand {

namespace {

TrackLayout MakeLayout() {
    TrackLayout t;
    // Clockwise seen from above: up the straight, a wide right-hander, back over the hill, through
    // the esses and round the last bend onto the straight again.
    t.roadPoints = {{0, 0, -100},   {0, 0, -60},   {0, 0, 100},   {0, 0, 300},   {0, 0, 500},
                    {0, 0, 700},    {0, 0, 780},   {0, 0, 800},   {25, 0, 890},  {95, 0, 930},
                    {165, 0, 900},  {195, 0, 820}, {200, 0, 730}, {200, 6, 650}, {198, 12, 590},
                    {195, 12, 550}, {190, 6, 480}, {182, 0, 410}, {178, 0, 330}, {150, 0, 270},
                    {175, 0, 200},  {140, 0, 130}, {160, 0, 60},  {150, 0, -10}, {120, 0, -70},
                    {75, 0, -120},  {35, 0, -145}, {6, 0, -128}};
    // A kicker on the practice pad, in sight of the start, and a ramp on the loop's back stretch.
    t.ramps = {{{-34.0f, 0.0f, 60.0f}, 0.0f, 4.0f, 6.0f, 1.0f},
               {{179.0f, 0.0f, 370.0f}, 180.0f, 5.0f, 8.0f, 1.3f}};
    return t;
}

float Smooth(float t) {
    t = ks::Mathf::Clamp01(t);
    return t * t * (3.0f - 2.0f * t);
}

float Hills(float x, float z) {
    return 5.0f * std::sin(x * 0.017f + 0.4f) * std::cos(z * 0.013f) +
           2.5f * std::sin(x * 0.043f + z * 0.031f) + 1.0f * std::sin(x * 0.11f - z * 0.09f) + 4.0f;
}

}  // namespace

const TrackLayout& TestTrackLayout() {
    static const TrackLayout layout = MakeLayout();
    return layout;
}

TrackGround::TrackGround(const TrackLayout& layout) : layout_(layout), road_(layout.roadPoints, true) {
    for (const ks::SplineSample& s : road_.SampleByDistance(2.0f)) samples_.push_back(s.position);
    const GroundRect& g = layout_.ground;
    cellsX_ = static_cast<int>(std::ceil((g.xMax - g.xMin) / cell_)) + 1;
    cellsZ_ = static_cast<int>(std::ceil((g.zMax - g.zMin) / cell_)) + 1;
    buckets_.resize(static_cast<std::size_t>(cellsX_ * cellsZ_));
    for (int i = 0; i < static_cast<int>(samples_.size()); ++i) {
        const int cx = std::clamp(static_cast<int>((samples_[i].x - g.xMin) / cell_), 0, cellsX_ - 1);
        const int cz = std::clamp(static_cast<int>((samples_[i].z - g.zMin) / cell_), 0, cellsZ_ - 1);
        buckets_[static_cast<std::size_t>(cz * cellsX_ + cx)].push_back(i);
    }
}

TrackGround::RoadPoint TrackGround::NearestRoad(float x, float z) const {
    const GroundRect& g = layout_.ground;
    const int cx = static_cast<int>(std::floor((x - g.xMin) / cell_));
    const int cz = static_cast<int>(std::floor((z - g.zMin) / cell_));
    const int n = static_cast<int>(samples_.size());
    RoadPoint best{1e9f, 0.0f};
    auto search = [&](int bx, int bz) {
        if (bx < 0 || bz < 0 || bx >= cellsX_ || bz >= cellsZ_) return;
        for (int i : buckets_[static_cast<std::size_t>(bz * cellsX_ + bx)]) {
            // The segments either side of the sample, so the height runs smoothly up the hill.
            for (int j : {i, (i + 1) % n}) {
                const ks::Vector3 a = samples_[static_cast<std::size_t>(j == i ? (i + n - 1) % n : i)];
                const ks::Vector3 b = samples_[static_cast<std::size_t>(j)];
                const float ex = b.x - a.x, ez = b.z - a.z;
                const float len2 = ex * ex + ez * ez;
                const float u =
                    len2 > 0.0f ? ks::Mathf::Clamp01(((x - a.x) * ex + (z - a.z) * ez) / len2) : 0.0f;
                const float px = a.x + ex * u - x, pz = a.z + ez * u - z;
                const float d2 = px * px + pz * pz;
                if (d2 < best.distance * best.distance) best = {std::sqrt(d2), a.y + (b.y - a.y) * u};
            }
        }
    };
    // The cell and its neighbours first: a road point found within one cell's width leaves nothing
    // nearer in the ring beyond. Two cells each way reach 40 m: beyond that the road no longer
    // shapes the ground.
    for (int dz = -1; dz <= 1; ++dz)
        for (int dx = -1; dx <= 1; ++dx) search(cx + dx, cz + dz);
    if (best.distance <= cell_) return best;
    for (int dz = -2; dz <= 2; ++dz)
        for (int dx = -2; dx <= 2; ++dx)
            if (std::abs(dx) == 2 || std::abs(dz) == 2) search(cx + dx, cz + dz);
    return best;
}

float TrackGround::HeightAt(float x, float z) const {
    const GroundRect& g = layout_.ground;
    const GroundRect& pad = layout_.practicePad;
    // Mountains close the view at the edge of the world.
    const float edge = std::min({x - g.xMin, g.xMax - x, z - g.zMin, g.zMax - z});
    const float wild = Hills(x, z) + 38.0f * Smooth(1.0f - edge / 140.0f);

    const RoadPoint road = NearestRoad(x, z);
    const float padDistance = std::max({pad.xMin - x, x - pad.xMax, pad.zMin - z, z - pad.zMax, 0.0f});
    // Level for a shoulder beside the road and around the pad, then a gentle rise into the hills.
    const float fromRoad = Smooth((road.distance - layout_.roadWidth * 0.5f - 3.0f) / 30.0f);
    const float fromPad = Smooth((padDistance - 3.0f) / 30.0f);
    const float t = std::min(fromRoad, fromPad);
    const float level = fromRoad <= fromPad ? road.height : 0.0f;
    return level + (wild - level) * t;
}

}  // namespace kickstand
