/*
 * Turns screen and texture sizes into the rectangles both dials are drawn in, and a reading into
 * the angle of its needle. The functions keep no state: a caller gets one lift from DialLift,
 * passes it to both placements, then turns the needle rectangle about the pivot by the result of
 * NeedleAngle.
 */
#include "rider/speedometer/gauge_layout.h"

#include <cmath>

#include "engine/core/mathf.h"

namespace kickstand {

namespace {
float F(int v) {
    return static_cast<float>(v);
}
}  // namespace

GaugePlacement PlaceSpeedDial(float screenWidth, float screenHeight, TextureSize face, TextureSize needle,
                              float lift) {
    GaugePlacement g;
    const float left = 0.55f * screenWidth, top = 0.8f * screenHeight - lift;
    g.face = ks::Rect(left, top, F(face.width / 2), F(face.height / 2));
    g.pivot = {left + F(face.width / 4), top + F(face.height / 4)};
    // The pivot is the middle of the needle's left edge: a 32 pixel high needle is drawn 16 high
    // and starts 8 above it.
    g.needle =
        ks::Rect(g.pivot.x, g.pivot.y - F(needle.height / 4), F(needle.width / 2), F(needle.height / 2));
    return g;
}

GaugePlacement PlaceRevCounter(float screenWidth, float screenHeight, TextureSize face, TextureSize needle,
                               float lift) {
    GaugePlacement g;
    const float left = 0.35f * screenWidth, top = 0.73f * screenHeight - lift;
    g.face = ks::Rect(left, top, F(face.width) / 1.5f, F(face.height) / 1.5f);
    g.pivot = {left + F(face.width / 3), top + F(face.height / 3)};
    g.needle = ks::Rect(g.pivot.x, g.pivot.y - F(needle.height / 3), F(needle.width) / 1.5f,
                        F(needle.height) / 1.5f);
    return g;
}

// On a 1000 pixel high screen, with faces 400 and 300 high and a cover of 100, the lowest edge is
// 1000, the limit 890 and the lift 110.
float DialLift(float screenHeight, TextureSize speedFace, TextureSize revFace, float bottomCover) {
    if (!(bottomCover > 0.0f)) return 0.0f;
    const float lowest = ks::Mathf::Max(0.8f * screenHeight + F(speedFace.height / 2),
                                        0.73f * screenHeight + F(revFace.height) / 1.5f);
    const float air = 0.01f * screenHeight;
    return ks::Mathf::Max(0.0f, lowest - (screenHeight - bottomCover - air));
}

float NeedleAngle(float reading, float top, float stopAngle, float topAngle) {
    float fraction = reading / top;
    // An uncalibrated scale (top 0) would give NaN or infinity and lose the needle.
    if (!(top > 0.0f) || !std::isfinite(fraction)) fraction = 0.0f;
    // 105 on a scale of 210 running from -215 to 0 degrees gives -107.5.
    return stopAngle + (topAngle - stopAngle) * ks::Mathf::Clamp01(fraction);
}

}  // namespace kickstand
