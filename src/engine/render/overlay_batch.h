#pragma once
// Textured, tinted quads in GUI pixels (from the top-left, y down), drawn over the 3D view in the
// order they were added. The GUI pass fills one per frame.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/render/texture2d.h"

namespace ks {

struct OverlayVertex {
    float x, y;  // pixels from the top-left
    float u, v;
    uint32_t color;  // RGBA8, display values
};

class OverlayBatch {
public:
    /// Corners in order top-left, top-right, bottom-right, bottom-left on screen; the texture's
    /// uvMax.y edge shows at the top. A null texture draws the flat colour.
    void AddQuad(const std::shared_ptr<Texture2D>& texture, const Vector2 (&corners)[4], Vector2 uvMin,
                 Vector2 uvMax, Color color);

    /// Consecutive quads with one texture.
    struct Run {
        std::shared_ptr<Texture2D> texture;
        int firstIndex = 0;
        int indexCount = 0;
    };
    const std::vector<OverlayVertex>& vertices() const { return vertices_; }
    const std::vector<uint32_t>& indices() const { return indices_; }
    const std::vector<Run>& runs() const { return runs_; }
    bool empty() const { return runs_.empty(); }
    void Clear();

private:
    std::vector<OverlayVertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Run> runs_;
};

}  // namespace ks
