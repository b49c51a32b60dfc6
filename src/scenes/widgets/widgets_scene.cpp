/*
 * Builds one screen of interface samples in code: a camera, a canvas with a safe area, and four
 * panels below it. The helpers at the top create an object under a given parent, place it and
 * return the component or object, so the builder can go on to set and connect it. Live parts are
 * joined by handles: buttons call listeners, while the joystick and the fill sweep write to images
 * and texts assigned to them here. After building, the scene is driven by those components alone.
 */
#include "scenes/widgets/widgets_scene.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth/demo_clips.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/text.h"
#include "scenes/widgets/widgets_behaviours.h"

namespace ks {

namespace {

// The scene's palette: calm dark panels, one warm accent, readable light text.
constexpr Color kBackdrop{0.09f, 0.11f, 0.15f, 1.0f};
constexpr Color kPanel{0.16f, 0.19f, 0.25f, 1.0f};
constexpr Color kAccent{0.96f, 0.55f, 0.16f, 1.0f};
constexpr Color kCool{0.22f, 0.62f, 0.86f, 1.0f};
// Shows wherever a control is empty: behind the bar, under the dial's coloured arc and as the
// joystick's base.
constexpr Color kTrack{0.27f, 0.31f, 0.38f, 1.0f};
constexpr Color kInk{0.94f, 0.95f, 0.97f, 1.0f};
constexpr Color kMuted{0.66f, 0.71f, 0.78f, 1.0f};

// A white disc, or a ring when inner > 0 (fractions of the radius), with a soft edge; images tint it.
std::shared_ptr<Texture2D> Disc(float inner = 0.0f, int size = 256) {
    auto t = std::make_shared<Texture2D>(size, size, Color::clear());
    t->name = inner > 0.0f ? "Ring" : "Disc";
    t->filterMode = FilterMode::Bilinear;
    t->wrapMode = TextureWrapMode::Clamp;
    const float half = static_cast<float>(size) * 0.5f, edge = 1.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // The half pixel measures from pixel centres, so the shape is symmetric: columns 0 and
            // 255 of 256 lie at -127.5 and +127.5.
            const float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
            const float d = std::sqrt(dx * dx + dy * dy);
            // With size 256, alpha is 1 up to d = 125.5 and falls to 0 at d = 127. The outermost
            // pixels are therefore fully clear and the disc is not cut off at the texture's
            // border.
            float a = Mathf::Clamp01((half - 1.0f - d) / edge);
            // The smaller of the two ramps wins, which keeps both edges soft. An inner of 0.62
            // puts the hole's edge at 79.36 pixels, with full alpha from 80.86.
            if (inner > 0.0f) a = Mathf::Min(a, Mathf::Clamp01((d - inner * half) / edge));
            t->SetPixel(x, y, {1, 1, 1, a});
        }
    t->Apply();
    return t;
}

Image& AddImage(GameObject& o, Color c) {
    Image& i = o.AddComponent<Image>();
    i.color = c;
    return i;
}

Text& AddLabel(World& w, Transform& parent, const std::string& name, const std::string& text, int size,
               TextAnchor alignment, Color color) {
    GameObject& o = w.CreateObject(name, &parent);
    o.AddComponent<RectTransform>().Stretch();
    Text& t = o.AddComponent<Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = alignment;
    t.color = color;
    t.raycastTarget = false;  // the button under it takes the press
    return t;
}

// The button hangs from its parent's top centre, so y is the offset of its top edge and is
// negative going down. At 96 high, steps of 116 between buttons leave gaps of 20.
Button& AddButton(World& w, Transform& parent, const std::string& name, const std::string& label, float y,
                  Color color) {
    GameObject& o = w.CreateObject(name, &parent);
    Place(o, {0.5f, 1}, {0.5f, 1}, {0, y}, {420, 96});
    AddImage(o, color);
    Button& b = o.AddComponent<Button>();
    b.colors.pressedColor = {0.75f, 0.75f, 0.75f, 1};
    b.colors.disabledColor = {0.55f, 0.55f, 0.55f, 0.6f};
    AddLabel(w, o.transform(), "Label", label, 40, TextAnchor::MiddleCenter, kInk);
    return b;
}

// Callers pass the same corner as anchor and pivot, which makes position the margin from that
// corner: {60, -150} from the top left is 60 in and 150 down. The returned object is the parent
// for the panel's contents.
GameObject& Panel(World& w, Transform& parent, const std::string& name, Vector2 anchor, Vector2 pivot,
                  Vector2 position, Vector2 size, const std::string& title) {
    GameObject& o = w.CreateObject(name, &parent);
    Place(o, anchor, pivot, position, size);
    AddImage(o, kPanel);
    GameObject& heading = w.CreateObject("Title", &o.transform());
    // Taking 48 off the width leaves 24 on each side, in line with contents placed at x = 24; a
    // 520 wide panel gets a 472 wide title.
    Place(heading, {0.5f, 1}, {0.5f, 1}, {0, -18}, {size.x - 48, 56});
    Text& t = heading.AddComponent<Text>();
    t.text = title;
    t.fontSize = 34;
    t.alignment = TextAnchor::MiddleLeft;
    t.color = kMuted;
    t.raycastTarget = false;
    return o;
}

}  // namespace

void BuildWidgetsScene(World& w) {
    GameObject& cam = w.CreateObject("Main Camera");
    cam.SetTag("MainCamera");
    Camera& camera = cam.AddComponent<Camera>();
    camera.clearFlags = CameraClearFlags::SolidColor;
    camera.backgroundColor = kBackdrop;

    GameObject& canvasObject = w.CreateObject("Canvas");
    canvasObject.AddComponent<Canvas>();
    canvasObject.AddComponent<RectTransform>();
    GameObject& safe = w.CreateObject("SafeArea", &canvasObject.transform());
    safe.AddComponent<RectTransform>().Stretch();
    safe.AddComponent<SafeAreaFitter>();
    // The panels and the header hang from this transform, not from the canvas, so that the safe
    // area fitter governs them all.
    Transform& root = safe.transform();

    GameObject& header = w.CreateObject("Header", &root);
    Place(header, {0.5f, 1}, {0.5f, 1}, {0, -30}, {1600, 90});
    header.AddComponent<Text>().text = "Widgets";
    header.GetComponent<Text>()->fontSize = 72;
    header.GetComponent<Text>()->alignment = TextAnchor::MiddleCenter;
    header.GetComponent<Text>()->color = kInk;

    // Buttons: one counts, one is locked, one plays a sound.
    GameObject& buttons = Panel(w, root, "Buttons", {0, 1}, {0, 1}, {60, -150}, {520, 560}, "Buttons");
    Button& play = AddButton(w, buttons.transform(), "Play", "Jugar", -100, kAccent);
    Button& locked = AddButton(w, buttons.transform(), "Locked", "Locked", -216, kCool);
    // It gets no listener either; it is here to show the disabled colour set in AddButton.
    locked.interactable = false;
    Button& sound = AddButton(w, buttons.transform(), "Sound", "Sound", -332, kCool);
    Text& clicks =
        AddLabel(w, buttons.transform(), "Clicks", "Clicks: 0", 34, TextAnchor::LowerCenter, kMuted);
    // The label is stretched over the panel, so this size is relative to it: 40 less than 560
    // gives a height of 520, which keeps the lower-centred text off the panel's bottom edge.
    clicks.gameObject().GetComponent<RectTransform>()->sizeDelta = {0, -40};
    ClickCounter& counter = buttons.AddComponent<ClickCounter>();
    counter.label = clicks;
    // The listener holds a handle instead of a reference and tests it at every click, so a click
    // does nothing when the handle no longer yields a counter.
    play.onClick.AddListener([h = Handle<ClickCounter>(counter)] {
        if (ClickCounter* c = h.get()) c->Count();
    });

    AudioSource& source = sound.gameObject().AddComponent<AudioSource>();
    // The beep belongs to the click alone and must not sound when the scene starts.
    source.playOnAwake = false;
    source.clip = synth::MakeBeep(660.0f, 0.18f);
    sound.onClick.AddListener([h = Handle<AudioSource>(source)] {
        if (AudioSource* s = h.get()) s->PlayOneShot(s->clip);
    });

    // Joystick: the background's pivot is its bottom-right corner, as on the touch pad.
    GameObject& stickPanel = Panel(w, root, "Stick", {0, 0}, {0, 0}, {60, 60}, {520, 390}, "Joystick");
    GameObject& stick = w.CreateObject("JoyStick", &stickPanel.transform());
    // The pivot WidgetsJoystick expects is the bottom-right corner, so the area is centred by
    // moving that corner right by half the width: 130 of 260.
    Place(stick, {0.5f, 0}, {1, 0}, {130, 30}, {260, 260});
    // One texture serves both the base and the knob; their image colours tell them apart.
    const std::shared_ptr<Texture2D> disc = Disc();
    AddImage(stick, kTrack).sprite = disc;
    GameObject& knob = w.CreateObject("Knob", &stick.transform());
    // Anchor and pivot are both the centre because the joystick writes the knob's offset from
    // there, and zero is its rest position. At full deflection the knob's centre moves 130, as far
    // as the base's rim.
    Place(knob, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {96, 96});
    Image& knobImage = AddImage(knob, kAccent);
    knobImage.sprite = disc;
    // Presses on the knob must reach the base beneath it, which carries the pointer handlers.
    knobImage.raycastTarget = false;
    WidgetsJoystick& joystick = stick.AddComponent<WidgetsJoystick>();
    joystick.knob = knob.GetComponent<RectTransform>();
    GameObject& readout = w.CreateObject("Readout", &stickPanel.transform());
    // Shares the title's row: same top offset and height, but held 24 from the right edge. Its
    // text is left unset because the joystick's Start writes the first values.
    Place(readout, {1, 1}, {1, 1}, {-24, -18}, {260, 56});
    Text& stickText = readout.AddComponent<Text>();
    stickText.fontSize = 30;
    stickText.alignment = TextAnchor::MiddleRight;
    stickText.color = kInk;
    stickText.raycastTarget = false;
    joystick.readout = stickText;

    // Fills: a bar that sweeps and a radial gauge.
    GameObject& fills = Panel(w, root, "Fills", {1, 1}, {1, 1}, {-60, -150}, {1180, 330}, "Fill");
    GameObject& track = w.CreateObject("Track", &fills.transform());
    Place(track, {0, 1}, {0, 1}, {24, -110}, {760, 64});
    AddImage(track, kTrack);
    GameObject& bar = w.CreateObject("Bar", &track.transform());
    // The bar covers the whole track, and its fill amount decides how much of it is drawn.
    bar.AddComponent<RectTransform>().Stretch();
    Image& barImage = AddImage(bar, kAccent);
    barImage.type = ImageType::Filled;
    barImage.fillMethod = FillMethod::Horizontal;
    barImage.fillOrigin = FillOrigin::Left;
    // Holds only until the first FillSweep update, which replaces it because the sweep keeps its
    // default speed of 0.25.
    barImage.fillAmount = 0.6f;
    barImage.raycastTarget = false;
    GameObject& percent = w.CreateObject("Percent", &fills.transform());
    // The track spans 110 to 174 below the panel's top, so this line starts 16 beneath it.
    // FillSweep writes its text on the first update, since the initial -1 matches no percentage.
    Place(percent, {0, 1}, {0, 1}, {24, -190}, {760, 56});
    Text& percentText = percent.AddComponent<Text>();
    percentText.fontSize = 32;
    percentText.color = kInk;
    percentText.raycastTarget = false;
    FillSweep& sweep = fills.AddComponent<FillSweep>();
    sweep.image = barImage;
    sweep.readout = percentText;

    GameObject& dial = w.CreateObject("Dial", &fills.transform());
    Place(dial, {1, 0.5f}, {1, 0.5f}, {-60, -20}, {230, 230});
    // The hole takes 62 % of the radius: on the 230 wide dial, about 71 of 115.
    const std::shared_ptr<Texture2D> ring = Disc(0.62f);
    AddImage(dial, kTrack).sprite = ring;
    GameObject& sweepRing = w.CreateObject("Radial", &dial.transform());
    // Lies exactly over the grey ring and uses the same texture, so the unfilled part of the dial
    // shows as track.
    sweepRing.AddComponent<RectTransform>().Stretch();
    Image& radial = AddImage(sweepRing, kCool);
    radial.sprite = ring;
    radial.type = ImageType::Filled;
    radial.fillMethod = FillMethod::Radial360;
    radial.fillOrigin = FillOrigin::Top;
    // Gives an arc of 0.7 x 360 = 252 degrees from the top. FillSweep is connected to the bar
    // only, so this value stays fixed.
    radial.fillAmount = 0.7f;
    radial.raycastTarget = false;

    // Languages: a faded group shows the canvas group at work.
    GameObject& texts = Panel(w, root, "Texts", {1, 0}, {1, 0}, {-60, 60}, {1180, 390}, "Idiomas · 语言");
    texts.AddComponent<CanvasGroup>().alpha = 0.95f;
    GameObject& spanish = w.CreateObject("Spanish", &texts.transform());
    // The two text boxes are 120 high and start at 100 and 240 below the top, ending at 220 and
    // 360 inside a panel 390 high.
    Place(spanish, {0, 1}, {0, 1}, {24, -100}, {1130, 120});
    Text& es = spanish.AddComponent<Text>();
    es.text = "¡Bienvenido, piloto! Pulsa el acelerador y mantén el equilibrio en la curva.";
    es.fontSize = 40;
    es.color = kInk;
    es.raycastTarget = false;
    GameObject& chinese = w.CreateObject("Chinese", &texts.transform());
    Place(chinese, {0, 1}, {0, 1}, {24, -240}, {1130, 120});
    Text& zh = chinese.AddComponent<Text>();
    zh.text = "欢迎，车手！按下油门，在弯道中保持平衡。";
    zh.fontSize = 44;
    zh.color = kInk;
    zh.raycastTarget = false;
}

}  // namespace ks
