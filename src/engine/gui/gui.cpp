/*
 * Turns label, texture and rectangle calls into tinted quads in the current GuiSystem's batch,
 * which is handed to the renderer only when flushed. Each draw call checks that a system exists
 * and is drawing, then goes through Quad, which applies the shared matrix and tint at that moment.
 * Changing either later leaves quads already queued as they were. Both sit in one static state, so
 * code that alters them for part of a pass has to put them back itself.
 */
#include "engine/gui/gui.h"

#include <algorithm>

#include "engine/gui/gui_system.h"
#include "engine/render/screen.h"

namespace ks {

namespace {
struct GuiState {
    Matrix4x4 matrix;
    Color tint = Color::white();
};
GuiState& State() {
    static GuiState s;
    return s;
}

Vector2 Apply(Vector2 p) {
    const Vector3 q = State().matrix.MultiplyPoint3x4({p.x, p.y, 0.0f});
    return {q.x, q.y};
}

void Quad(GuiSystem& gui, const std::shared_ptr<Texture2D>& texture, const Rect& r, Vector2 uvMin,
          Vector2 uvMax, Color c) {
    // All four corners are transformed, since under a rotation two opposite ones would not fix the
    // shape.
    const Vector2 corners[4] = {Apply({r.xMin(), r.yMin()}), Apply({r.xMax(), r.yMin()}),
                                Apply({r.xMax(), r.yMax()}), Apply({r.xMin(), r.yMax()})};
    gui.batch().AddQuad(texture, corners, uvMin, uvMax, c * State().tint);
}

// The whole rectangle is shifted before layout, with its size unchanged, so a shadow wraps where
// its text does. The glyphs sit in the system's shared scratch layout and must be queued before
// the next text is laid out.
void Text(GuiSystem& gui, const Rect& position, std::string_view text, const GUIStyle& style, Vector2 offset,
          Color c) {
    TextSettings s;
    s.pixelSize = style.fontSize > 0 ? style.fontSize : 14;
    s.anchor = style.alignment;
    s.wordWrap = style.wordWrap;
    const Rect moved(position.x + offset.x, position.y + offset.y, position.width, position.height);
    TextLayout& layout = gui.scratchLayout();
    LayoutText(gui.atlas(), text, moved, s, layout);
    for (const PlacedGlyph& g : layout.glyphs)
        Quad(gui, gui.atlas().texture(), g.screen, g.uvMin, g.uvMax, c);
}
}  // namespace

namespace GUI {

void Label(const Rect& position, std::string_view text) {
    Label(position, text, GUIStyle{});
}

void Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    GuiSystem* gui = GuiSystem::current();
    if (!gui || !gui->drawing() || text.empty()) return;
    if (style.shadowColor.a > 0.0f) Text(*gui, position, text, style, style.shadowOffset, style.shadowColor);
    Text(*gui, position, text, style, {}, style.textColor);
}

void DrawTexture(const Rect& position, const std::shared_ptr<Texture2D>& texture, ScaleMode mode) {
    GuiSystem* gui = GuiSystem::current();
    if (!gui || !gui->drawing() || !texture) return;
    Rect r = position;
    Vector2 uvMin{0, 0}, uvMax{1, 1};
    const float texAspect = static_cast<float>(texture->width()) / static_cast<float>(texture->height());
    // A rectangle without height takes the texture's aspect, which avoids dividing by zero.
    const float rectAspect = position.height > 0.0f ? position.width / position.height : texAspect;
    if (mode == ScaleMode::ScaleToFit) {
        if (rectAspect > texAspect) {
            // A 200x100 rectangle and a square texture have aspects 2 and 1: w becomes 100 and x
            // moves in by 50, leaving equal bands left and right.
            const float w = position.height * texAspect;
            r = Rect(position.x + (position.width - w) * 0.5f, position.y, w, position.height);
        } else {
            const float h = position.width / texAspect;
            r = Rect(position.x, position.y + (position.height - h) * 0.5f, position.width, h);
        }
    } else if (mode == ScaleMode::ScaleAndCrop) {
        if (rectAspect > texAspect) {
            // For the same 200x100 rectangle and square texture, visible is 0.5: v runs from 0.25
            // to 0.75 and the quad still covers the whole rectangle.
            const float visible = texAspect / rectAspect;  // of the texture's height
            uvMin.y = (1.0f - visible) * 0.5f;
            uvMax.y = 1.0f - uvMin.y;
        } else {
            const float visible = rectAspect / texAspect;
            uvMin.x = (1.0f - visible) * 0.5f;
            uvMax.x = 1.0f - uvMin.x;
        }
    }
    Quad(*gui, texture, r, uvMin, uvMax, Color::white());
}

void DrawRect(const Rect& position, Color color) {
    GuiSystem* gui = GuiSystem::current();
    if (!gui || !gui->drawing()) return;
    Quad(*gui, nullptr, position, {0, 0}, {1, 1}, color);
}

const Matrix4x4& matrix() {
    return State().matrix;
}
void SetMatrix(const Matrix4x4& m) {
    State().matrix = m;
}
Color color() {
    return State().tint;
}
void SetColor(Color c) {
    State().tint = c;
}
void ResetState() {
    State() = GuiState{};
}
float screenWidth() {
    return static_cast<float>(Screen::width());
}
float screenHeight() {
    return static_cast<float>(Screen::height());
}

}  // namespace GUI

namespace GUIUtility {

void RotateAroundPivot(float angleDeg, Vector2 pivot) {
    // With y pointing down the screen, the usual rotation turns +x towards +y: clockwise.
    const float a = angleDeg * Mathf::Deg2Rad;
    Matrix4x4 rot;
    rot(0, 0) = Mathf::Cos(a);
    rot(0, 1) = -Mathf::Sin(a);
    rot(1, 0) = Mathf::Sin(a);
    rot(1, 1) = Mathf::Cos(a);
    const Matrix4x4 m =
        Matrix4x4::Translate({pivot.x, pivot.y, 0}) * rot * Matrix4x4::Translate({-pivot.x, -pivot.y, 0});
    // The new turn multiplies from the left, so it acts after the current matrix and the pivot is
    // a point in final screen pixels. ScaleAroundPivot combines the same way.
    GUI::SetMatrix(m * GUI::matrix());
}

void ScaleAroundPivot(Vector2 scale, Vector2 pivot) {
    const Matrix4x4 m = Matrix4x4::Translate({pivot.x, pivot.y, 0}) *
                        Matrix4x4::Scale({scale.x, scale.y, 1}) *
                        Matrix4x4::Translate({-pivot.x, -pivot.y, 0});
    GUI::SetMatrix(m * GUI::matrix());
}

}  // namespace GUIUtility

}  // namespace ks
