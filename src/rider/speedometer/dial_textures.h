#pragma once
// The instrument textures, drawn in code: a speed dial for 0–210 km/h and a rev counter for
// 0–12 000 rev/min laid out for the "sport" calibration, and the needle both share.

#include <memory>

#include "engine/render/texture2d.h"

namespace kickstand {

struct SpeedometerTextures {
    std::shared_ptr<ks::Texture2D> speedDial;
    std::shared_ptr<ks::Texture2D> revCounter;
    std::shared_ptr<ks::Texture2D> needle;
};

/// A face size (pixels) that keeps both instruments on a screen of this height, given where the
/// speedometer places and scales them.
int SpeedometerFaceSize(int screenHeight);

/// Both faces `faceSize` pixels square, and a needle that reaches into each scale's ticks.
SpeedometerTextures MakeSpeedometerTextures(int faceSize);

/// The scale angle (degrees clockwise from straight up) of a needle angle (clockwise from pointing
/// right): how the dial faces line up with the needle maths.
inline float ScaleAngleOfNeedle(float needleAngle) {
    return needleAngle + 90.0f;
}

}  // namespace kickstand
