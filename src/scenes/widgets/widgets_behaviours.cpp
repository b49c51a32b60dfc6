/*
 * Turns pointer events, frame time and button clicks into values and prints each as text. Press
 * and drag share one path that sets the joystick vector and moves the knob; release zeroes both.
 * The fill bar and the click counter likewise rewrite their readouts from the state they hold.
 */
#include "scenes/widgets/widgets_behaviours.h"

#include <cmath>

#include "engine/core/number_format.h"
#include "engine/core/time.h"
#include "engine/ui/rect_transform_utility.h"

namespace ks {

// In a 260 by 260 area the centre is local (-130, 130), which gives x = -1 + 1 = 0 and z = 1 - 1 =
// 0.
void WidgetsJoystick::Follow(const PointerEventData& e) {
    const RectTransform* area = GetComponent<RectTransform>().get();
    Vector2 p;
    if (!area || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position,
                                                                           e.pressEventCamera.get(), p))
        return;
    const Rect r = area->rect();
    if (r.width <= 0.0f || r.height <= 0.0f) return;
    Vector3 v{2.0f * p.x / r.width + 1.0f, 0.0f, 2.0f * p.y / r.height - 1.0f};
    // A corner drag of (1, 0, 1) has length 1.41 and becomes about (0.71, 0, 0.71), so the knob
    // stays on the circle.
    if (v.magnitude() > 1.0f) v = v.normalized();
    inputVector = v;
    if (RectTransform* k = knob.get()) k->anchoredPosition = {v.x * r.width / 2.0f, v.z * r.height / 2.0f};
    Show();
}

void WidgetsJoystick::OnPointerUp(PointerEventData&) {
    inputVector = {};
    if (RectTransform* k = knob.get()) k->anchoredPosition = {};
    Show();
}

void WidgetsJoystick::Show() {
    if (Text* t = readout.get()) t->text = "x " + FormatF(inputVector.x) + "   z " + FormatF(inputVector.z);
}

void FillSweep::Update() {
    Image* i = image.get();
    if (!i) return;
    if (speed != 0.0f) {
        // Up and back down, so the bar never jumps.
        const float t = std::fmod(Time::time() * speed, 2.0f);
        // A t of 1.5 shows as 0.5 on the way down; at speed 0.25 a full cycle takes 8 s.
        i->fillAmount = t <= 1.0f ? t : 2.0f - t;
    }
    // Only a changed percentage makes a new string.
    const int percent = static_cast<int>(std::lround(i->fillAmount * 100.0f));
    if (percent == shownPercent_) return;
    shownPercent_ = percent;
    if (Text* t = readout.get()) t->text = std::to_string(percent) + " %";
}

void ClickCounter::Count() {
    ++clicks;
    if (Text* t = label.get()) t->text = "Clicks: " + std::to_string(clicks);
}

}  // namespace ks
