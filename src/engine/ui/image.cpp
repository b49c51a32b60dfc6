/*
 * Draws a picture by fitting its rectangle first, then adding either one whole quad or the
 * triangles of a partial fill.
 */
#include "engine/ui/image.h"

#include "engine/ui/ui_draw_list.h"

namespace ks {

Rect Image::DrawnRect(const Rect& pixels) const {
    if (!preserveAspect || !sprite || sprite->height() <= 0 || pixels.height <= 0.0f) return pixels;
    const float texAspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
    // Too wide an area is narrowed, otherwise it is shortened. A square texture in 200 by 100
    // pixels becomes 100 by 100, moved right by 50.
    if (pixels.width / pixels.height > texAspect) {
        const float w = pixels.height * texAspect;
        return {pixels.x + (pixels.width - w) * 0.5f, pixels.y, w, pixels.height};
    }
    const float h = pixels.width / texAspect;
    return {pixels.x, pixels.y + (pixels.height - h) * 0.5f, pixels.width, h};
}

void Image::Draw(UiDrawList& out, const Rect& pixels, float, Color tint) const {
    const Rect r = DrawnRect(pixels);
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    if (type == ImageType::Simple || (fillAmount >= 1.0f && fillMethod != FillMethod::Radial360)) {
        out.AddRect(sprite, r, {0, 0}, {1, 1}, tint);
        return;
    }
    const FillShape shape = ComputeFill(fillMethod, fillOrigin, fillAmount, fillClockwise);
    for (int i = 0; i < shape.count; ++i) {
        const FillTriangle& t = shape.triangles[i];
        Vector2 p[3], uv[3];
        for (int k = 0; k < 3; ++k) {
            // One unit-square point gives both coordinates, so a partial fill crops the picture
            // instead of squeezing it.
            uv[k] = t.p[k];
            p[k] = {r.x + t.p[k].x * r.width, r.y + t.p[k].y * r.height};
        }
        out.AddTriangle(sprite, p, uv, tint);
    }
}

}  // namespace ks
