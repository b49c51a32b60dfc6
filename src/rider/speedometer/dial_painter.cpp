/*
 * Paints shapes by testing the pixels in a box around each one and turning the distance from the
 * shape's edge into a coverage between 0 and 1. Coverage scales the colour's alpha, and Blend,
 * where shapes and glyphs all end up, clips to the texture and composites over what is there.
 * Later calls therefore cover earlier ones, and applying the finished texture is left to the
 * caller.
 */
#include "rider/speedometer/dial_painter.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/mathf.h"
#include "engine/render/font.h"

namespace kickstand {

using ks::Color;
using ks::Vector2;
namespace Mathf = ks::Mathf;

namespace {
Vector2 PixelCentre(int x, int y) {
    return {static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
}
}  // namespace

void DialPainter::Blend(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= target_.width() || y >= target_.height() || c.a <= 0.0f) return;
    const Color d = target_.GetPixel(x, y);
    // Colours are stored unmultiplied, so the mix is divided by the combined alpha. Half-opaque
    // white over half-opaque black gives alpha 0.75 and grey 0.5 / 0.75, about 0.67.
    const float a = c.a + d.a * (1.0f - c.a);
    if (a <= 0.0f) return;
    auto mix = [&](float s, float dv) { return (s * c.a + dv * d.a * (1.0f - c.a)) / a; };
    target_.SetPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), a});
}

void DialPainter::Disc(Vector2 centre, float radius, Color c) {
    const int x0 = static_cast<int>(std::floor(centre.x - radius - 1)),
              x1 = static_cast<int>(std::ceil(centre.x + radius + 1));
    const int y0 = static_cast<int>(std::floor(centre.y - radius - 1)),
              y1 = static_cast<int>(std::ceil(centre.y + radius + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // A pixel centred on the rim gets half cover, and the edge fades over one pixel: with
            // radius 10, distance 9.75 gives 0.75.
            const float cover = Mathf::Clamp01(radius - Vector2::Distance(PixelCentre(x, y), centre) + 0.5f);
            if (cover > 0.0f) Blend(x, y, {c.r, c.g, c.b, c.a * cover});
        }
}

void DialPainter::Arc(Vector2 centre, float inner, float outer, float from, float to, Color c) {
    const int x0 = static_cast<int>(std::floor(centre.x - outer - 1)),
              x1 = static_cast<int>(std::ceil(centre.x + outer + 1));
    const int y0 = static_cast<int>(std::floor(centre.y - outer - 1)),
              y1 = static_cast<int>(std::ceil(centre.y + outer + 1));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vector2 p = PixelCentre(x, y) - centre;
            const float d = p.magnitude();
            // The nearer of the two rims decides, so a band 0.4 pixels wide peaks at 0.7 cover
            // instead of vanishing.
            const float radial = Mathf::Clamp01(Mathf::Min(d - inner, outer - d) + 0.5f);
            if (radial <= 0.0f) continue;
            // Clockwise from straight up, in -180…180.
            const float angle = Mathf::Atan2(p.x, p.y) * Mathf::Rad2Deg;
            // The ends may come in either order, but both must lie within -180…180: the band is
            // not wrapped across straight down.
            const float lo = Mathf::Min(from, to), hi = Mathf::Max(from, to);
            // Soften the ends over about one pixel of arc length.
            const float pixelDeg = d > 0.0f ? Mathf::Rad2Deg / d : 0.0f;
            // One pixel spans fewer degrees further out, about 1 degree at radius 57. The floor
            // avoids dividing by zero at the exact centre.
            const float along =
                Mathf::Clamp01(Mathf::Min(angle - lo, hi - angle) / Mathf::Max(pixelDeg, 1e-3f) + 0.5f);
            const float cover = radial * along;
            if (cover > 0.0f) Blend(x, y, {c.r, c.g, c.b, c.a * cover});
        }
}

void DialPainter::Line(Vector2 a, Vector2 b, float width, Color c) {
    const int x0 = static_cast<int>(std::floor(Mathf::Min(a.x, b.x) - width)),
              x1 = static_cast<int>(std::ceil(Mathf::Max(a.x, b.x) + width));
    const int y0 = static_cast<int>(std::floor(Mathf::Min(a.y, b.y) - width)),
              y1 = static_cast<int>(std::ceil(Mathf::Max(a.y, b.y) + width));
    const Vector2 ab = b - a;
    const float len2 = Vector2::Dot(ab, ab);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Vector2 p = PixelCentre(x, y);
            // The nearest point is held between the two ends, which rounds the caps; a line of
            // zero length becomes a dot.
            const float t = len2 > 0.0f ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
            const float d = Vector2::Distance(p, a + ab * t);
            const float cover = Mathf::Clamp01(width * 0.5f - d + 0.5f);
            if (cover > 0.0f) Blend(x, y, {c.r, c.g, c.b, c.a * cover});
        }
}

void DialPainter::Caption(std::string_view text, Vector2 centre, int pixelSize, Color c) {
    const ks::Font& font = ks::Font::Default();
    if (!font.hasFaces()) return;
    std::vector<ks::GlyphBitmap> glyphs;
    float width = 0.0f;
    int top = 0, bottom = 0;
    for (char ch : text) {
        // Each byte is one character code; going through unsigned char keeps codes above 127 from
        // turning negative first.
        glyphs.push_back(font.Rasterize(static_cast<char32_t>(static_cast<unsigned char>(ch)), pixelSize));
        width += glyphs.back().advance;
        top = std::max(top, glyphs.back().bearingY);
        bottom = std::min(bottom, glyphs.back().bearingY - glyphs.back().height);
    }
    float pen = centre.x - width * 0.5f;
    // Centres the ink rather than the baseline: top 10 and bottom -2 put the baseline 4 pixels
    // below the centre.
    const float baseline = centre.y - static_cast<float>(top + bottom) * 0.5f;
    for (const ks::GlyphBitmap& g : glyphs) {
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx) {
                const float cover = g.coverage[static_cast<std::size_t>(gy * g.width + gx)] / 255.0f;
                // Glyph rows run downwards while y runs up, so row 0 lands just under the glyph's
                // top edge. The pen keeps its fraction between glyphs and is cut to a whole pixel
                // only here.
                Blend(static_cast<int>(pen) + g.bearingX + gx,
                      static_cast<int>(baseline) + g.bearingY - 1 - gy, {c.r, c.g, c.b, c.a * cover});
            }
        pen += g.advance;
    }
}

}  // namespace kickstand
