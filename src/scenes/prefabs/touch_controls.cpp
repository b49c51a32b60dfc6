#include "scenes/prefabs/touch_controls.h"

#include <cmath>
#include <memory>

#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/render/window_devices.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progress/saved_prefs.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::GameObject;
using ks::Image;
using ks::RectTransform;
using ks::Texture2D;
using ks::Transform;
using ks::Vector2;

// See-through over the road, bright enough to find without looking: one hue per job.
constexpr Color kGo{0.20f, 0.78f, 0.38f, 0.80f};
constexpr Color kBoost{1.00f, 0.55f, 0.10f, 0.80f};
constexpr Color kStop{0.92f, 0.22f, 0.20f, 0.80f};
constexpr Color kRear{0.70f, 0.30f, 0.78f, 0.80f};
constexpr Color kTool{0.10f, 0.13f, 0.18f, 0.75f};
constexpr Color kStick{0.20f, 0.24f, 0.32f, 0.70f};
constexpr Color kKnob{0.92f, 0.95f, 1.00f, 0.85f};
constexpr Color kInk{1.00f, 1.00f, 1.00f, 0.95f};
constexpr Color kLampOn{0.35f, 1.00f, 0.45f, 1.00f};
constexpr Color kLampOff{0.70f, 0.72f, 0.76f, 0.90f};
constexpr Color kLampReverse{1.00f, 0.80f, 0.20f, 1.00f};

// A round face: a see-through body inside a solid rim (fractions of the radius), soft-edged.
// Images tint it, so one texture serves every colour.
std::shared_ptr<Texture2D> Face(float bodyAlpha, float rimFrom, float holeInside = 0.0f, int size = 256) {
    // White with coverage: one channel, freed here once drawn.
    auto t = std::make_shared<Texture2D>(size, size, Color::clear(), ks::TextureFormat::Alpha8);
    t->releaseAfterUpload = true;
    t->name = "TouchFace";
    t->filterMode = ks::FilterMode::Bilinear;
    t->wrapMode = ks::TextureWrapMode::Clamp;
    const float half = static_cast<float>(size) * 0.5f, edge = 1.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
            const float d = std::sqrt(dx * dx + dy * dy) / half;  // 0 centre, 1 edge
            const float inside = ks::Mathf::Clamp01((1.0f - d) * half / edge);
            const float rim = ks::Mathf::Clamp01((d - rimFrom) * half / edge);
            float a = inside * ks::Mathf::Lerp(bodyAlpha, 1.0f, rim);
            if (holeInside > 0.0f) a *= ks::Mathf::Clamp01((d - holeInside) * half / edge) * 0.85f + 0.15f;
            t->SetPixel(x, y, {1, 1, 1, a});
        }
    t->Apply();
    return t;
}

RectTransform& AddRect(GameObject& o, Vector2 pivot = {0.5f, 0.5f}) {
    RectTransform& r = o.AddComponent<RectTransform>();
    r.SetAnchor({0, 0});
    r.pivot = pivot;
    return r;
}

void AddLabel(ks::World& w, Transform& parent, const std::string& text) {
    GameObject& o = w.CreateObject("Label", &parent);
    o.AddComponent<RectTransform>().Stretch();
    ks::Text& t = o.AddComponent<ks::Text>();
    t.text = text;
    t.fontSize = 32;
    t.alignment = ks::TextAnchor::MiddleCenter;
    t.horizontalOverflow = ks::HorizontalWrapMode::Overflow;
    t.verticalOverflow = ks::VerticalWrapMode::Overflow;
    t.color = kInk;
    t.raycastTarget = false;  // the finger lands on the button's face
}

// A small lamp at the top of a button (not a target: the finger lands on the button).
GameObject& AddLamp(ks::World& w, Transform& parent, const std::string& name, Color color,
                    const std::shared_ptr<Texture2D>& face) {
    GameObject& o = w.CreateObject(name, &parent);
    RectTransform& r = o.AddComponent<RectTransform>();
    r.anchorMin = {0.38f, 0.74f};
    r.anchorMax = {0.62f, 0.90f};
    r.sizeDelta = {};
    Image& i = o.AddComponent<Image>();
    i.sprite = face;
    i.color = color;
    i.preserveAspect = true;
    i.raycastTarget = false;
    return o;
}

// A pad button: the pad tells it by its object name.
GameObject& AddButton(ks::World& w, Transform& pad, const std::string& name, const std::string& label,
                      Color color, const std::shared_ptr<Texture2D>& face) {
    GameObject& o = w.CreateObject(name, &pad);
    AddRect(o);
    Image& i = o.AddComponent<Image>();
    i.sprite = face;
    i.color = color;
    AddLabel(w, o.transform(), label);
    return o;
}

bool ShowFromTheStart(TouchControlsShow show) {
    switch (show) {
        case TouchControlsShow::Always:
            return true;
        case TouchControlsShow::Never:
            return false;
        case TouchControlsShow::Automatic:
            break;
    }
    return ks::Application::options().touchControls || SavedPrefs::GetInt(kTouchControlsKey, 0) == 1 ||
           ks::WindowDevices::touchScreen();
}

}  // namespace

TouchControls BuildTouchControls(ks::World& w, const TouchControlsOptions& options) {
    TouchControls built;
    GameObject& root = w.CreateObject("TouchControls");
    built.root = root;

    // Brake lights follow the hub whoever brakes, so they live outside the canvas that may hide.
    GameObject& lights = w.CreateObject("BrakeLights", &root.transform());
    AxisTouchButton& brakeLights = lights.AddComponent<AxisTouchButton>();
    brakeLights.LuzTraseraOn = options.brakeLight;
    brakeLights.LuzTraseraOn2 = options.brakeLight2;
    built.brakeLights = brakeLights;

    GameObject& canvasObject = w.CreateObject("TouchCanvas", &root.transform());
    ks::Canvas& canvas = canvasObject.AddComponent<ks::Canvas>();
    canvas.sortingOrder = 10;  // over the riding HUD, which it never covers
    canvasObject.AddComponent<RectTransform>();
    built.canvas = canvasObject;
    // The overlay's layout keeps clear of the safe area's margins itself (see TouchOverlay), so no
    // fitter here: one would move every control in by the margins a second time.
    GameObject& safe = w.CreateObject("Controls", &canvasObject.transform());
    safe.AddComponent<RectTransform>().Stretch();

    const std::shared_ptr<Texture2D> face = Face(0.55f, 0.9f);
    const std::shared_ptr<Texture2D> lamp = Face(1.0f, 1.0f);

    // The pad hears every named button below it.
    GameObject& padObject = w.CreateObject("Pad", &safe.transform());
    padObject.AddComponent<RectTransform>().Stretch();
    AceleraFrena& pad = padObject.AddComponent<AceleraFrena>();
    built.pad = pad;
    Transform& p = padObject.transform();
    GameObject& throttle = AddButton(w, p, "Acelerador", "GAS", kGo, face);
    GameObject& full = AddButton(w, p, "ATope", "BOOST", kBoost, face);
    GameObject& brake = AddButton(w, p, "Freno", "BRAKE", kStop, face);
    GameObject& rear = AddButton(w, p, "Button_X", "REAR", kRear, face);
    GameObject& restart = AddButton(w, p, "Button_R", "RESET", kTool, face);
    GameObject& fullRestart = AddButton(w, p, "Button_Rf", "START", kTool, face);
    GameObject& esp = AddButton(w, p, "Button_E", "ESP", kTool, face);
    built.espOnLamp = AddLamp(w, esp.transform(), "ESP on", kLampOn, lamp);
    built.espOffLamp = AddLamp(w, esp.transform(), "ESP off", kLampOff, lamp);
    GameObject& reverse = AddButton(w, p, "Button_rev", "REV", kTool, face);
    ks::Button& reverseButton = reverse.AddComponent<ks::Button>();
    reverseButton.colors.pressedColor = {1.4f, 1.4f, 1.4f, 1.6f};
    pad.ReverseButton = reverseButton;
    GameObject& reverseLamp = AddLamp(w, reverse.transform(), "Reverse on", kLampReverse, lamp);
    reverseLamp.SetActive(false);

    // The joystick: a ring whose pivot is its bottom-right corner, the knob its first child.
    GameObject& stick = w.CreateObject("JoyStick", &safe.transform());
    AddRect(stick, {1.0f, 0.0f});
    Image& ring = stick.AddComponent<Image>();
    ring.sprite = Face(0.30f, 0.93f);
    ring.color = kStick;
    GameObject& knob = w.CreateObject("Knob", &stick.transform());
    RectTransform& knobRect = knob.AddComponent<RectTransform>();
    knobRect.anchorMin = {0.32f, 0.32f};
    knobRect.anchorMax = {0.68f, 0.68f};
    knobRect.sizeDelta = {};
    Image& knobImage = knob.AddComponent<Image>();
    knobImage.sprite = Face(0.75f, 0.86f);
    knobImage.color = kKnob;
    knobImage.raycastTarget = false;  // the ring takes the finger, wherever on it
    My2Controls& joystick = stick.AddComponent<My2Controls>();
    joystick.bgImgJoyLeft = ring;
    built.joystick = joystick;

    TouchOverlay& overlay = root.AddComponent<TouchOverlay>();
    overlay.canvas = canvasObject;
    overlay.showAlways = ShowFromTheStart(options.show);
    overlay.showOnFirstTouch = options.show != TouchControlsShow::Never;
    overlay.joystick = stick.GetComponent<RectTransform>();
    overlay.throttle = throttle.GetComponent<RectTransform>();
    overlay.fullThrottle = full.GetComponent<RectTransform>();
    overlay.brake = brake.GetComponent<RectTransform>();
    overlay.rearBrake = rear.GetComponent<RectTransform>();
    overlay.small = {restart.GetComponent<RectTransform>(), fullRestart.GetComponent<RectTransform>(),
                     esp.GetComponent<RectTransform>(), reverse.GetComponent<RectTransform>()};
    overlay.reverseLamp = reverseLamp;
    overlay.espOnLamp = built.espOnLamp;
    overlay.espOffLamp = built.espOffLamp;
    built.overlay = overlay;

    if (options.espLampsOnHub) {
        if (ks::Handle<controlHub> hub = FindControlHub("gameScenario");
            hub && !hub->ESPActivo && !hub->ESPINActivo) {
            hub->ESPActivo = built.espOnLamp;
            hub->ESPINActivo = built.espOffLamp;
        }
    }
    built.espOffLamp->SetActive(true);
    built.espOnLamp->SetActive(false);
    return built;
}

}  // namespace kickstand
