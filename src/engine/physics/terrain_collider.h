#pragma once
// A height-field terrain. Its object's position is the field's corner; samples run along +x and +z.
// The object's rotation is used, its scale is not.

#include <vector>

#include "engine/physics/collider.h"

namespace ks {

/// Heights on a regular grid.
struct TerrainHeights {
    /// Samples along x and along z (>= 2 each).
    int samplesX = 0;
    int samplesZ = 0;
    /// Distance between neighbouring samples along x and z (m).
    float cellSizeX = 1.0f;
    float cellSizeZ = 1.0f;
    /// samplesX * samplesZ heights (m), row by row: heights[z * samplesX + x].
    std::vector<float> heights;

    float At(int x, int z) const { return heights[static_cast<size_t>(z) * samplesX + x]; }
};

class TerrainCollider final : public Collider {
public:
    std::string_view typeName() const override { return "TerrainCollider"; }

    /// Malformed fields (too few samples, wrong height count, non-finite heights) are logged and
    /// replaced by a flat 2 x 2 field.
    void SetHeightField(TerrainHeights field);
    const TerrainHeights& heightField() const { return field_; }

private:
    physics::ColliderShape BuildShape(Vector3 lossyScale, bool forMovingBody) const override;
    TerrainHeights field_;
};

}  // namespace ks
