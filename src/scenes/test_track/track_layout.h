#pragma once
// Where everything of the TestTrack lies: the road loop with its long straight, the hill, the paved
// practice pad with its cone line and kicker, the ramp on the loop, and the ground's shape around
// them. Plain values, so tests and the scene read the same numbers.

#include <vector>

#include "engine/core/vector3.h"
#include "engine/render/spline.h"

namespace kickstand {

struct GroundRect {
    float xMin, xMax, zMin, zMax;
    bool Contains(float x, float z) const { return x >= xMin && x <= xMax && z >= zMin && z <= zMax; }
};

/// A wedge to jump from: its low edge at `position`, rising along `yaw` (degrees about y).
struct RampPlacement {
    /// The ground's height is added to y.
    ks::Vector3 position;
    float yaw = 0.0f;
    float width = 4.0f;
    float length = 7.0f;
    float height = 1.2f;
};

struct TrackLayout {
    /// The road's centre line (a closed loop); its first stretch runs along +z at x = 0.
    std::vector<ks::Vector3> roadPoints;
    float roadWidth = 9.0f;
    /// The straight: x = 0, from z = straightStart to straightEnd, dead level.
    float straightStart = -60.0f;
    float straightEnd = 780.0f;
    /// The full-restart point, facing +z.
    ks::Vector3 start{0.0f, 1.0f, -11.0f};
    /// A paved pad beside the start for practice.
    GroundRect practicePad{-46.0f, -12.0f, -30.0f, 140.0f};
    /// Cones in a line along +z.
    ks::Vector3 firstCone{-22.0f, 0.0f, 8.0f};
    float coneSpacing = 8.0f;
    int coneCount = 12;
    std::vector<RampPlacement> ramps;
    /// The ground: a height field over this rectangle, samples this far apart (m).
    GroundRect ground{-260.0f, 460.0f, -260.0f, 1040.0f};
    float groundSpacing = 2.5f;
};

const TrackLayout& TestTrackLayout();

/// The ground's height anywhere: level on the road and the pad, hills beyond, mountains at the edge.
class TrackGround {
public:
    explicit TrackGround(const TrackLayout& layout);
    float HeightAt(float x, float z) const;
    /// Horizontal distance to the road's centre line, and the road's height there.
    struct RoadPoint {
        float distance;
        float height;
    };
    RoadPoint NearestRoad(float x, float z) const;
    const ks::Spline& road() const { return road_; }
    const TrackLayout& layout() const { return layout_; }

private:
    const TrackLayout& layout_;
    ks::Spline road_;
    /// The centre line as short straight pieces, from one sample 2 m along it to the next.
    struct Piece {
        float ax, ay, az;
        float ex, ey, ez;
        float length2;
    };
    std::vector<Piece> pieces_;
    /// For each cell of a coarse grid, the pieces that can be nearest to a point in it: those of
    /// the cell and its neighbours, then those of the ring beyond (flat lists with offsets).
    float cell_ = 20.0f;
    int cellsX_ = 0, cellsZ_ = 0;
    std::vector<int> nearStart_, nearPieces_;
    std::vector<int> ringStart_, ringPieces_;
};

}  // namespace kickstand
