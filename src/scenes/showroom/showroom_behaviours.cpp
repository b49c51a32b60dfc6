/*
 * Turns the display and draws a gauge and labels over the scene. Awake makes the dial and needle
 * textures once, Update moves the reading, and OnGUI lays everything out again from the current
 * screen size. The dial face and NeedleAngle share the two angle constants, which keeps the needle
 * in step with the printed scale.
 */
#include "scenes/showroom/showroom_behaviours.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/gui/gui.h"
#include "engine/render/procedural_textures.h"

namespace ks {

namespace {
constexpr float kStartAngle = -135.0f;
constexpr float kEndAngle = 135.0f;
}  // namespace

void Turntable::Update() {
    // Scaling by frame time makes the turn independent of frame rate; at the Showroom's 12 degrees
    // per second a full turn takes 30 s.
    transform().Rotate(Vector3::up(), speed * Time::deltaTime(), Space::World);
}

void ShowroomOverlay::Awake() {
    ProceduralTextures::DialSettings d;
    d.size = 512;
    // Read only here, so a later change to maxValue moves the needle's scale but not the numbers
    // on the face.
    d.maxValue = maxValue;
    d.startAngle = kStartAngle;
    d.endAngle = kEndAngle;
    dial_ = ProceduralTextures::DialFace(d);
    needle_ = ProceduralTextures::Needle(32, 256, Color(1.0f, 0.42f, 0.08f));
    panel_ = std::make_shared<Texture2D>(1, 1, Color(1, 1, 1, 1));
}

void ShowroomOverlay::Update() {
    // Overwrites value each frame, so turn animate off before setting a reading by hand. It climbs
    // 35 a second and then comes back: at 6 s, 210 folds to 190.
    if (animate) value = Mathf::PingPong(Time::time() * 35.0f, maxValue);
}

float ShowroomOverlay::NeedleAngle() const {
    // 60 of 200 is 0.3 of the 270 degree sweep, giving -54. Readings beyond the scale stop at its
    // ends; maxValue must not be zero.
    return kStartAngle + (kEndAngle - kStartAngle) * Mathf::Clamp01(value / maxValue);
}

Rect ShowroomOverlay::DialRect() const {
    // The 160 pixel floor applies on screens less than 500 pixels high.
    const float size = Mathf::Max(160.0f, GUI::screenHeight() * 0.32f);
    const float margin = size * 0.12f;
    return {GUI::screenWidth() - size - margin, GUI::screenHeight() - size - margin, size, size};
}

Rect ShowroomOverlay::TitleRect() const {
    const float s = GUI::screenHeight() / 720.0f;
    return {36 * s, 28 * s, 900 * s, 60 * s};
}

void ShowroomOverlay::OnGUI() {
    const float s = GUI::screenHeight() / 720.0f;
    if (showLabels) {
        const Rect title = TitleRect();
        GUI::DrawRect({title.x - 16 * s, title.y - 10 * s, 560 * s, 150 * s},
                      Color(0.05f, 0.06f, 0.08f, 0.45f));
        GUIStyle big;
        big.fontSize = static_cast<int>(44 * s);
        big.shadowColor = Color(0, 0, 0, 0.55f);
        big.textColor = Color(1.0f, 0.97f, 0.9f);
        GUI::Label(title, "Showroom", big);
        GUIStyle line = big;
        line.fontSize = static_cast<int>(24 * s);
        line.textColor = Color(1.0f, 0.82f, 0.35f);
        GUI::Label({title.x, title.y + 58 * s, title.width, 32 * s},
                   "Sala de exposición · ¡Qué rápido, señor!", line);
        line.textColor = Color(0.78f, 0.9f, 1.0f);
        GUI::Label({title.x, title.y + 92 * s, title.width, 32 * s}, "已选择 · 金币不足 · 客服邮箱：", line);
    }

    const Rect dial = DialRect();
    GUI::DrawTexture(dial, dial_);
    const Vector2 pivot = dial.center();
    const Matrix4x4 saved = GUI::matrix();
    // The rotation applies to whatever is drawn until the saved matrix returns, so the readout
    // below stays level. The needle's rectangle is centred on the pivot, which makes it spin in
    // place.
    GUIUtility::RotateAroundPivot(NeedleAngle(), pivot);
    const float w = dial.width * 0.07f, h = dial.height * 0.84f;
    GUI::DrawTexture({pivot.x - w * 0.5f, pivot.y - h * 0.5f, w, h}, needle_);
    GUI::SetMatrix(saved);

    GUIStyle readout;
    readout.fontSize = static_cast<int>(dial.height * 0.09f);
    readout.alignment = TextAnchor::MiddleCenter;
    readout.textColor = Color(0.95f, 0.95f, 0.92f);
    GUI::Label({dial.x, dial.y + dial.height * 0.76f, dial.width, dial.height * 0.16f},
               std::to_string(static_cast<int>(Mathf::Round(value))) + " km/h", readout);
}

}  // namespace ks
