/*
 * Draws two textures pixel by pixel on a transparent canvas. Each shape works out a coverage from
 * 0 to 1 at the pixel's centre and passes it to Cover, which keeps the stronger value. The order
 * of the calls therefore decides which shape lies in front.
 */
#include "adverts/advert_pictures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/render/texture2d.h"

namespace kickstand {

namespace {

struct Canvas2D {
    std::shared_ptr<ks::Texture2D> t;
    // Coverage of pixel (x, y) so far, so shapes merge instead of summing.
    void Cover(int x, int y, float a, float shade = 1.0f) {
        if (x < 0 || y < 0 || x >= t->width() || y >= t->height() || a <= 0.0f) return;
        ks::Color c = t->GetPixel(x, y);
        // Strictly greater, so a fully covered pixel keeps its first colour. The swing arm, drawn
        // after the rear tyre, thus seems to pass behind it.
        if (a > c.a) t->SetPixel(x, y, {shade, shade, shade, std::min(a, 1.0f)});
    }
    void Ring(float cx, float cy, float outer, float inner, float shade = 1.0f) {
        for (int y = static_cast<int>(cy - outer - 2); y <= static_cast<int>(cy + outer + 2); ++y)
            for (int x = static_cast<int>(cx - outer - 2); x <= static_cast<int>(cx + outer + 2); ++x) {
                const float d =
                    std::hypot(static_cast<float>(x) + 0.5f - cx, static_cast<float>(y) + 0.5f - cy);
                // The weaker of two one-pixel ramps: for radii 70 and 50, d = 60 gives 1, while
                // 69.5 and 50.5 both give 0.5.
                Cover(x, y, std::min(ks::Mathf::Clamp01(outer - d), ks::Mathf::Clamp01(d - inner)), shade);
            }
    }
    void Line(float x0, float y0, float x1, float y1, float width, float shade = 1.0f) {
        const float minX = std::min(x0, x1) - width, maxX = std::max(x0, x1) + width;
        const float minY = std::min(y0, y1) - width, maxY = std::max(y0, y1) + width;
        // The lower bound avoids a division by zero when both ends coincide; the line is then a
        // round dot.
        const float dx = x1 - x0, dy = y1 - y0, len2 = std::max(dx * dx + dy * dy, 1e-6f);
        for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y)
            for (int x = static_cast<int>(minX); x <= static_cast<int>(maxX); ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Clamped to the segment, which gives the line round ends.
                const float u = ks::Mathf::Clamp01(((px - x0) * dx + (py - y0) * dy) / len2);
                const float d = std::hypot(px - (x0 + u * dx), py - (y0 + u * dy));
                // For width 18 the coverage is 1 at d = 8.5, 0.5 at 9 and 0 at 9.5.
                Cover(x, y, ks::Mathf::Clamp01(width * 0.5f - d + 0.5f), shade);
            }
    }
};

Canvas2D Blank(int w, int h, const char* name) {
    auto t = std::make_shared<ks::Texture2D>(w, h, ks::Color::clear());
    t->name = name;
    t->filterMode = ks::FilterMode::Bilinear;
    // Keeps bilinear sampling at one edge from mixing in the opposite edge.
    t->wrapMode = ks::TextureWrapMode::Clamp;
    return {t};
}

}  // namespace

std::shared_ptr<ks::Texture2D> BikeSilhouette() {
    Canvas2D c = Blank(512, 256, "BikeSilhouette");
    // Texture rows run bottom-up: y = 0 is the ground.
    c.Ring(110, 78, 70, 50, 0.25f);        // rear tyre
    // The negative inner radius makes a full disc; with 0 the pixels around the centre would come
    // out partly transparent.
    c.Ring(110, 78, 22, -2);               // rear hub
    c.Ring(402, 78, 70, 50, 0.25f);        // front tyre
    c.Ring(402, 78, 22, -2);               // front hub
    c.Line(110, 78, 230, 120, 18);         // swing arm
    c.Line(230, 120, 330, 170, 26);        // frame
    c.Line(230, 120, 300, 96, 30, 0.55f);  // engine
    c.Line(402, 78, 350, 200, 16, 0.8f);   // fork
    c.Line(330, 188, 290, 188, 44);        // tank
    c.Line(280, 176, 170, 170, 22, 0.4f);  // seat
    c.Line(350, 205, 372, 226, 10, 0.4f);  // handlebar
    c.Line(160, 150, 120, 128, 12, 0.6f);  // tail
    c.t->Apply();
    return c.t;
}

std::shared_ptr<ks::Texture2D> FinishFlag() {
    Canvas2D c = Blank(256, 256, "FinishFlag");
    c.Line(52, 10, 52, 246, 12, 0.8f);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 8; ++x) {
            // Cells of 22 x 20 pixels, light where x + y is even, fill x 60 to 235 and y 120 to
            // 239.
            const float shade = (x + y) % 2 == 0 ? 1.0f : 0.15f;
            for (int py = 0; py < 20; ++py)
                for (int px = 0; px < 22; ++px) c.Cover(60 + x * 22 + px, 120 + y * 20 + py, 1.0f, shade);
        }
    c.t->Apply();
    return c.t;
}

}  // namespace kickstand
