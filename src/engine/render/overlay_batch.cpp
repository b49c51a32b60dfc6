/*
 * Turns quads into indexed triangles, four vertices and six indices each, grouped into runs by
 * texture.
 */
#include "engine/render/overlay_batch.h"

namespace ks {

void OverlayBatch::AddQuad(const std::shared_ptr<Texture2D>& texture, const Vector2 (&c)[4], Vector2 uvMin,
                           Vector2 uvMax, Color color) {
    const auto base = static_cast<uint32_t>(vertices_.size());
    const uint32_t packed = color.ToRGBA8();
    vertices_.push_back({c[0].x, c[0].y, uvMin.x, uvMax.y, packed});
    vertices_.push_back({c[1].x, c[1].y, uvMax.x, uvMax.y, packed});
    vertices_.push_back({c[2].x, c[2].y, uvMax.x, uvMin.y, packed});
    vertices_.push_back({c[3].x, c[3].y, uvMin.x, uvMin.y, packed});
    // Compares with the last run only, to keep the drawing order: textures A, A, B, A make three
    // runs, since joining the last A to the first would draw it under B.
    if (runs_.empty() || runs_.back().texture != texture)
        runs_.push_back({texture, static_cast<int>(indices_.size()), 0});
    indices_.insert(indices_.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    runs_.back().indexCount += 6;
}

void OverlayBatch::Clear() {
    vertices_.clear();
    indices_.clear();
    runs_.clear();
}

}  // namespace ks
