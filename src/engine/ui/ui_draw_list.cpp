/*
 * Converts rectangles and triangles into four-corner quads for the batch, flipping y from
 * bottom-left to top-left pixels except for rectangles that already come in GUI pixels.
 */
#include "engine/ui/ui_draw_list.h"

namespace ks {

void UiDrawList::AddRect(const std::shared_ptr<Texture2D>& texture, const Rect& p, Vector2 uvMin,
                         Vector2 uvMax, Color color) {
    // At screen height 600, a rectangle from y 100 to 150 gets top 450 and bottom 500.
    const float top = screenHeight_ - p.yMax(), bottom = screenHeight_ - p.yMin();
    const Vector2 corners[4] = {{p.xMin(), top}, {p.xMax(), top}, {p.xMax(), bottom}, {p.xMin(), bottom}};
    batch_.AddQuad(texture, corners, uvMin, uvMax, color);
}

void UiDrawList::AddGuiRect(const std::shared_ptr<Texture2D>& texture, const Rect& g, Vector2 uvMin,
                            Vector2 uvMax, Color color) {
    const Vector2 corners[4] = {
        {g.xMin(), g.yMin()}, {g.xMax(), g.yMin()}, {g.xMax(), g.yMax()}, {g.xMin(), g.yMax()}};
    batch_.AddQuad(texture, corners, uvMin, uvMax, color);
}

void UiDrawList::AddTriangle(const std::shared_ptr<Texture2D>& texture, const Vector2 (&p)[3],
                             const Vector2 (&uv)[3], Color color) {
    // A quad whose last two corners meet draws as one triangle.
    const auto flip = [&](Vector2 v) { return Vector2{v.x, screenHeight_ - v.y}; };
    const Vector2 corners[4] = {flip(p[0]), flip(p[1]), flip(p[2]), flip(p[2])};
    // The last texture coordinate repeats along with its corner, so the folded half has no area.
    const Vector2 uvs[4] = {uv[0], uv[1], uv[2], uv[2]};
    batch_.AddQuad(texture, corners, uvs, color);
}

}  // namespace ks
