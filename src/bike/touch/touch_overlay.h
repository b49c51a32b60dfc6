#pragma once
// Runs the on-screen riding controls as a whole: shows them when asked (a touch screen, a setting,
// the command line) or from the first touch on, lays them out for the screen's size, density and
// safe area, and lights the button a finger is on.

#include <array>

#include "bike/control_hub.h"
#include "bike/touch/touch_layout.h"
#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"

namespace kickstand {

class TouchOverlay final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "TouchOverlay"; }

    /// The overlay's canvas object, shown or hidden as a whole.
    ks::Handle<ks::GameObject> canvas;
    /// Shown from the start.
    bool showAlways = false;
    /// Hidden until a finger first touches the screen, then shown for good.
    bool showOnFirstTouch = true;

    /// The widgets laid out (any may be empty).
    ks::Handle<ks::RectTransform> joystick, throttle, fullThrottle, brake, rearBrake;
    std::array<ks::Handle<ks::RectTransform>, 4> small;  // restart, full restart, ESP, reverse
    /// Lit while the bike rides in reverse (the reverse button's lamp).
    ks::Handle<ks::GameObject> reverseLamp;
    /// The ESP button's lamps, one lit for the stability aid's state.
    ks::Handle<ks::GameObject> espOnLamp, espOffLamp;

    bool shown() const { return canvas && canvas->activeSelf(); }
    void Show(bool show);

    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void LayOut();
    // The colour a pad button shows now: brighter while a finger holds it.
    void LightPressed();

    struct Lit {
        ks::Handle<ks::Image> image;
        ks::Color normal;
    };
    std::array<Lit, 9> lit_{};
    int litCount_ = 0;
    ks::Handle<controlHub> hub_;

    // What the last layout was made for.
    int screenW_ = -1, screenH_ = -1;
    float dpi_ = -1.0f;
    ks::SafeAreaInsets insets_{-1, -1, -1, -1};
};

}  // namespace kickstand
