#pragma once
// The immediate-mode GUI that behaviours call from OnGUI. Coordinates are pixels from the
// top-left of the screen; GUI::matrix() transforms everything drawn and can be saved, changed
// (GUIUtility::RotateAroundPivot) and restored. Without a window, calls do nothing.

#include <memory>
#include <string_view>

#include "engine/core/matrix4x4.h"
#include "engine/core/rect.h"
#include "engine/gui/gui_style.h"
#include "engine/render/texture2d.h"

namespace ks {

namespace GUI {
void Label(const Rect& position, std::string_view text);
void Label(const Rect& position, std::string_view text, const GUIStyle& style);
/// The texture fills the rectangle as the scale mode says; GUI::color tints it.
void DrawTexture(const Rect& position, const std::shared_ptr<Texture2D>& texture,
                 ScaleMode mode = ScaleMode::StretchToFill);
/// A flat rectangle of colour.
void DrawRect(const Rect& position, Color color);

/// The transform applied to every position (2D, in the xy plane).
const Matrix4x4& matrix();
void SetMatrix(const Matrix4x4& m);
/// Tint multiplied into everything drawn.
Color color();
void SetColor(Color c);
/// Back to the identity matrix and a white tint (the GUI pass starts so).
void ResetState();
/// Screen size in pixels.
float screenWidth();
float screenHeight();
}  // namespace GUI

namespace GUIUtility {
/// Rotates what follows by angleDeg about a screen point; positive turns clockwise on screen.
void RotateAroundPivot(float angleDeg, Vector2 pivot);
void ScaleAroundPivot(Vector2 scale, Vector2 pivot);
}  // namespace GUIUtility

}  // namespace ks
