#pragma once
// Where the two instruments sit on screen and where their needles point. Positions are GUI pixels
// from the top-left; texture sizes are whole pixels, and their halves, quarters and thirds drop
// the fraction, as the dials were laid out for.

#include "engine/core/rect.h"
#include "engine/core/vector2.h"

namespace kickstand {

/// One instrument: the face's rectangle, the needle's pivot and the needle's rectangle before it
/// is turned about the pivot.
struct GaugePlacement {
    ks::Rect face;
    ks::Vector2 pivot;
    ks::Rect needle;
};

/// Texture sizes in pixels.
struct TextureSize {
    int width = 0;
    int height = 0;
};

/// The speed dial at (0.55 W, 0.8 H), drawn at half its texture size; `lift` pixels higher when asked.
GaugePlacement PlaceSpeedDial(float screenWidth, float screenHeight, TextureSize face, TextureSize needle,
                              float lift = 0.0f);
/// The rev counter at (0.35 W, 0.73 H), drawn at its texture size ÷ 1.5; `lift` pixels higher when asked.
GaugePlacement PlaceRevCounter(float screenWidth, float screenHeight, TextureSize face, TextureSize needle,
                               float lift = 0.0f);
/// How far both dials rise together (pixels) so that neither reaches into a strip this high along the
/// screen's bottom (an advert banner), with a little air between: 0 when they already clear it.
float DialLift(float screenHeight, TextureSize speedFace, TextureSize revFace, float bottomCover);

/// The needle angle (degrees, clockwise on screen from pointing right) for a reading: stopAngle at
/// 0, topAngle at top and beyond. A scale without a positive top reads as standing still.
float NeedleAngle(float reading, float top, float stopAngle, float topAngle);

}  // namespace kickstand
