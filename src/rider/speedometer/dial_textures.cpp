#include "rider/speedometer/dial_textures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/mathf.h"
#include "engine/render/procedural_textures.h"
#include "rider/speedometer/dial_painter.h"
#include "rider/speedometer/speedometer_calibration.h"

namespace kickstand {

using ks::Color;
using ks::Vector2;
namespace Mathf = ks::Mathf;

namespace {

constexpr Color kAccent{1.0f, 0.42f, 0.1f, 1.0f};
constexpr Color kCaption{0.78f, 0.8f, 0.84f, 1.0f};

/// The shared finishing touches: a coloured band along the scale, a caption and the hub cap.
void Finish(ks::Texture2D& t, float from, float to, float redFrom, const char* caption, const char* unit) {
    DialPainter paint(t);
    const float r = static_cast<float>(t.width()) * 0.5f;
    const Vector2 c{r, r};
    paint.Arc(c, r * 0.875f, r * 0.9f, from, to, {kAccent.r, kAccent.g, kAccent.b, 0.55f});
    if (redFrom < to) paint.Arc(c, r * 0.86f, r * 0.915f, redFrom, to, {0.92f, 0.12f, 0.08f, 0.95f});
    paint.Caption(caption, c + Vector2{0.0f, -r * 0.34f}, std::max(8, t.width() / 11), Color::white());
    if (unit[0] != '\0')
        paint.Caption(unit, c + Vector2{0.0f, -r * 0.52f}, std::max(7, t.width() / 18), kCaption);
    paint.Disc(c, r * 0.11f, {0.55f, 0.57f, 0.6f, 1.0f});
    paint.Disc(c, r * 0.085f, {0.1f, 0.1f, 0.11f, 1.0f});
    t.Apply();
}

}  // namespace

int SpeedometerFaceSize(int screenHeight) {
    // The speed dial is drawn at half size from 0.8 of the height, the rev counter at size ÷ 1.5
    // from 0.73: 0.37 H keeps both clear of the bottom edge with a small margin.
    return std::clamp(static_cast<int>(std::lround(0.37 * screenHeight)), 96, 1024);
}

SpeedometerTextures MakeSpeedometerTextures(int faceSize) {
    const SpeedometerCalibration sport = *FindSpeedometerCalibration("sport");
    faceSize = std::max(faceSize, 64);
    SpeedometerTextures out;

    ks::ProceduralTextures::DialSettings speed;
    speed.size = faceSize;
    speed.maxValue = sport.topSpeed;
    speed.majorStep = 30.0f;
    speed.minorPerMajor = 3;
    speed.startAngle = ScaleAngleOfNeedle(sport.stopAngle);
    speed.endAngle = ScaleAngleOfNeedle(sport.topSpeedAngle);
    speed.redFrom = Mathf::Infinity;
    out.speedDial = ks::ProceduralTextures::DialFace(speed);
    out.speedDial->name = "SpeedDial";
    Finish(*out.speedDial, speed.startAngle, speed.endAngle, Mathf::Infinity, "km/h", "");

    ks::ProceduralTextures::DialSettings revs;
    revs.size = faceSize;
    revs.maxValue = sport.topRPM / 1000.0f;
    // Every other thousand is numbered: thirteen numbers crowd a 200-degree scale.
    revs.majorStep = 2.0f;
    revs.minorPerMajor = 4;
    revs.startAngle = ScaleAngleOfNeedle(sport.stopRPMAngle);
    revs.endAngle = ScaleAngleOfNeedle(sport.topRPMAngle);
    revs.redFrom = 10.0f;
    out.revCounter = ks::ProceduralTextures::DialFace(revs);
    out.revCounter->name = "RevCounter";
    const float redAngle = revs.startAngle + (revs.endAngle - revs.startAngle) * revs.redFrom / revs.maxValue;
    Finish(*out.revCounter, revs.startAngle, revs.endAngle, redAngle, "RPM", "x1000");

    // The needle: the speed dial draws it at half size over a face drawn at half size, the rev
    // counter both at ÷ 1.5, so 0.4 of the face reaches 0.8 of either radius.
    const int length = std::max(16, static_cast<int>(std::lround(faceSize * 0.4f)));
    const int thickness = std::max(8, (faceSize / 16 + 3) / 4 * 4);
    auto needle = std::make_shared<ks::Texture2D>(length, thickness);
    needle->name = "Needle";
    needle->wrapMode = ks::TextureWrapMode::Clamp;
    const float h = static_cast<float>(thickness), mid = h * 0.5f, len = static_cast<float>(length);
    for (int y = 0; y < thickness; ++y)
        for (int x = 0; x < length; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float along = p.x / len;  // 0 at the pivot, 1 at the tip
            const float half = Mathf::Lerp(h * 0.34f, 0.7f, along * along * 0.35f + along * 0.65f);
            const float cover = Mathf::Clamp01(half - Mathf::Abs(p.y - mid) + 0.5f) *
                                Mathf::Clamp01((len - 1.0f - p.x) + 0.5f);
            if (cover <= 0.0f) continue;
            // A lighter ridge along the middle gives the needle some shape.
            const float ridge = Mathf::Clamp01(1.0f - Mathf::Abs(p.y - mid) / Mathf::Max(half, 0.5f));
            const Color col = Color::Lerp(kAccent, Color(1.0f, 0.78f, 0.45f), ridge * ridge * 0.6f);
            needle->SetPixel(x, y, {col.r, col.g, col.b, cover});
        }
    DialPainter(*needle).Disc({0.0f, mid}, h * 0.5f, {0.85f, 0.32f, 0.08f, 1.0f});
    needle->Apply();
    out.needle = needle;
    return out;
}

}  // namespace kickstand
