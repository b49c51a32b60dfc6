#pragma once
// Small anti-aliased painting on a texture for the instrument faces: discs, rings, arcs, lines
// and centred captions. Coordinates are pixels with y up, like the texture's rows.

#include <string_view>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/render/texture2d.h"

namespace kickstand {

class DialPainter {
public:
    explicit DialPainter(ks::Texture2D& target) : target_(target) {}

    /// Alpha-blends c over one pixel; pixels off the texture are ignored.
    void Blend(int x, int y, ks::Color c);
    void Disc(ks::Vector2 centre, float radius, ks::Color c);
    /// A band between two radii, from angle `from` to `to` (degrees clockwise from straight up).
    void Arc(ks::Vector2 centre, float inner, float outer, float from, float to, ks::Color c);
    void Line(ks::Vector2 a, ks::Vector2 b, float width, ks::Color c);
    /// Text centred on a point in the default font; nothing when no font is installed.
    void Caption(std::string_view text, ks::Vector2 centre, int pixelSize, ks::Color c);

private:
    ks::Texture2D& target_;
};

}  // namespace kickstand
