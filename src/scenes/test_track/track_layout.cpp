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

/// Cells of the nearest-road grid beyond the ground on each side.
constexpr int kMargin = 2;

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
    std::vector<ks::Vector3> samples;
    for (const ks::SplineSample& s : road_.SampleByDistance(2.0f)) samples.push_back(s.position);
    const int n = static_cast<int>(samples.size());
    // Piece i runs from sample i to the next (the loop closes).
    for (int i = 0; i < n; ++i) {
        const ks::Vector3 a = samples[static_cast<std::size_t>(i)];
        const ks::Vector3 b = samples[static_cast<std::size_t>((i + 1) % n)];
        const float ex = b.x - a.x, ez = b.z - a.z;
        pieces_.push_back({a.x, a.y, a.z, ex, b.y - a.y, ez, ex * ex + ez * ez});
    }
    const GroundRect& g = layout_.ground;
    // The road's cells cover the ground; a margin of two cells each side answers points just off it.
    const int roadCellsX = static_cast<int>(std::ceil((g.xMax - g.xMin) / cell_)) + 1;
    const int roadCellsZ = static_cast<int>(std::ceil((g.zMax - g.zMin) / cell_)) + 1;
    cellsX_ = roadCellsX + 2 * kMargin;
    cellsZ_ = roadCellsZ + 2 * kMargin;
    // The pieces either side of each sample belong to the sample's cell.
    std::vector<std::vector<int>> inCell(static_cast<std::size_t>(cellsX_ * cellsZ_));
    for (int i = 0; i < n; ++i) {
        const ks::Vector3& p = samples[static_cast<std::size_t>(i)];
        const int cx = std::clamp(static_cast<int>((p.x - g.xMin) / cell_), 0, roadCellsX - 1) + kMargin;
        const int cz = std::clamp(static_cast<int>((p.z - g.zMin) / cell_), 0, roadCellsZ - 1) + kMargin;
        std::vector<int>& list = inCell[static_cast<std::size_t>(cz * cellsX_ + cx)];
        list.push_back((i + n - 1) % n);
        list.push_back(i);
    }
    // Each cell's candidates gathered once here, so a query walks one short list.
    auto gather = [&](int cx, int cz, int reach, bool ringOnly, std::vector<int>& start,
                      std::vector<int>& out) {
        std::vector<int> found;
        for (int dz = -reach; dz <= reach; ++dz)
            for (int dx = -reach; dx <= reach; ++dx) {
                if (ringOnly && std::abs(dx) != reach && std::abs(dz) != reach) continue;
                const int bx = cx + dx, bz = cz + dz;
                if (bx < 0 || bz < 0 || bx >= cellsX_ || bz >= cellsZ_) continue;
                const std::vector<int>& list = inCell[static_cast<std::size_t>(bz * cellsX_ + bx)];
                found.insert(found.end(), list.begin(), list.end());
            }
        std::sort(found.begin(), found.end());
        found.erase(std::unique(found.begin(), found.end()), found.end());
        start.push_back(static_cast<int>(out.size()));
        out.insert(out.end(), found.begin(), found.end());
    };
    for (int cz = 0; cz < cellsZ_; ++cz)
        for (int cx = 0; cx < cellsX_; ++cx) {
            gather(cx, cz, 1, false, nearStart_, nearPieces_);
            gather(cx, cz, 2, true, ringStart_, ringPieces_);
        }
    nearStart_.push_back(static_cast<int>(nearPieces_.size()));
    ringStart_.push_back(static_cast<int>(ringPieces_.size()));
}

TrackGround::RoadPoint TrackGround::NearestRoad(float x, float z) const {
    const GroundRect& g = layout_.ground;
    const float fx = std::floor((x - g.xMin) / cell_) + static_cast<float>(kMargin);
    const float fz = std::floor((z - g.zMin) / cell_) + static_cast<float>(kMargin);
    RoadPoint best{1e9f, 0.0f};
    // Further off the ground than the margin, no road is within reach (nor a NaN's cell).
    if (!(fx >= 0.0f && fz >= 0.0f && fx < static_cast<float>(cellsX_) && fz < static_cast<float>(cellsZ_)))
        return best;
    const int cell = static_cast<int>(fz) * cellsX_ + static_cast<int>(fx);
    auto search = [&](const std::vector<int>& start, const std::vector<int>& pieces, int cell) {
        for (int k = start[static_cast<std::size_t>(cell)]; k < start[static_cast<std::size_t>(cell) + 1];
             ++k) {
            const Piece& p = pieces_[static_cast<std::size_t>(pieces[static_cast<std::size_t>(k)])];
            const float u = p.length2 > 0.0f
                                ? ks::Mathf::Clamp01(((x - p.ax) * p.ex + (z - p.az) * p.ez) / p.length2)
                                : 0.0f;
            const float px = p.ax + p.ex * u - x, pz = p.az + p.ez * u - z;
            const float d2 = px * px + pz * pz;
            if (d2 < best.distance * best.distance) best = {std::sqrt(d2), p.ay + p.ey * u};
        }
    };
    // The cell and its neighbours first: a road point found within one cell's width leaves nothing
    // nearer in the ring beyond. Two cells each way reach 40 m: beyond that the road no longer
    // shapes the ground.
    search(nearStart_, nearPieces_, cell);
    if (best.distance <= cell_) return best;
    search(ringStart_, ringPieces_, cell);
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
