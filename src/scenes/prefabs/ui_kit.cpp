/*
 * Builds the menus' interface objects and wires their buttons. The Make functions create an object
 * under a parent, give it a rectangle and add its graphics; the text functions look up both
 * languages by key and make two overlapping labels, with English shown first. Bindings hold
 * handles instead of references, so a click after the target's destruction is harmless to the
 * button. The texts load on the first lookup and stay in memory from then on.
 */
#include "scenes/prefabs/ui_kit.h"

#include <cmath>
#include <unordered_map>

#include "engine/audio/audio_source.h"
#include "engine/audio/synth/demo_clips.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace kickstand::ui {

namespace {

constexpr const char* kTextsFile = "menus/texts.json";

// On a load failure the map comes back empty, and TextFor then falls back to the key for each
// label.
std::unordered_map<std::string, MenuText> LoadTexts() {
    std::unordered_map<std::string, MenuText> texts;
    ks::Result<nlohmann::json> doc = ks::JsonFile::Load(kTextsFile);
    if (!doc.ok()) {
        ks::Log::Error("menu texts: " + doc.error() + "; labels show their keys");
        return texts;
    }
    const ks::JsonReader root(doc.value(), kTextsFile);
    for (const ks::JsonReader& t : root.Array("texts")) {
        const std::string key = t.String("key");
        MenuText text{t.String("en"), t.String("es")};
        // emplace leaves an existing entry alone, so the first of two equal keys wins and the
        // second is reported.
        if (!texts.emplace(key, std::move(text)).second) t.AddError("key", "\"" + key + "\" is given twice");
    }
    // The errors noted on the entries while reading are logged together here, after the whole
    // array has been read.
    root.LogErrors();
    return texts;
}

}  // namespace

ks::GameObject& MakeCanvas(ks::World& world, const std::string& name, int sortingOrder) {
    ks::GameObject& o = world.CreateObject(name);
    o.AddComponent<ks::Canvas>().sortingOrder = sortingOrder;
    o.AddComponent<ks::RectTransform>();
    return o;
}

ks::GameObject& MakePanel(ks::World& world, ks::Transform& parent, const std::string& name,
                          ks::Vector2 position, ks::Vector2 size, ks::Color color) {
    ks::GameObject& o = world.CreateObject(name, &parent);
    // One dimension at or below zero is enough to stretch the panel, and the position is then
    // ignored.
    if (size.x <= 0.0f || size.y <= 0.0f) {
        o.AddComponent<ks::RectTransform>().Stretch();
    } else {
        Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    }
    o.AddComponent<ks::Image>().color = color;
    return o;
}

ks::Text& MakeLabel(ks::World& world, ks::Transform& parent, const std::string& name, const std::string& text,
                    int fontSize, ks::TextAnchor alignment, ks::Color color) {
    ks::GameObject& o = world.CreateObject(name, &parent);
    o.AddComponent<ks::RectTransform>().Stretch();
    ks::Text& t = o.AddComponent<ks::Text>();
    t.text = text;
    t.fontSize = fontSize;
    t.alignment = alignment;
    t.color = color;
    t.raycastTarget = false;  // the button under it takes the press
    return t;
}

ks::Text& MakeLabelAt(ks::World& world, ks::Transform& parent, const std::string& name,
                      const std::string& text, int fontSize, ks::Vector2 position, ks::Vector2 size,
                      ks::TextAnchor alignment, ks::Color color) {
    // MakeLabel leaves the rectangle stretched over the parent. Joining the anchors in one point
    // makes sizeDelta the label's actual size instead of an addition to the parent's.
    ks::Text& t = MakeLabel(world, parent, name, text, fontSize, alignment, color);
    ks::RectTransform& r = *t.gameObject().GetComponent<ks::RectTransform>();
    r.SetAnchor({0.5f, 0.5f});
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return t;
}

ks::Button& MakeButton(ks::World& world, ks::Transform& parent, const std::string& name, ks::Vector2 position,
                       ks::Vector2 size, ks::Color color) {
    ks::GameObject& o = world.CreateObject(name, &parent);
    Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    o.AddComponent<ks::Image>().color = color;
    ks::Button& b = o.AddComponent<ks::Button>();
    b.colors.pressedColor = {0.75f, 0.75f, 0.75f, 1.0f};
    b.colors.disabledColor = {0.55f, 0.55f, 0.55f, 0.7f};
    return b;
}

// The operation is looked up by name at each click, so a misspelt name shows up as a warning then,
// not when the button is bound. The button's name is copied into the listener for those messages.
void Bind(ks::Button& button, ks::Behaviour& target, std::string operation, std::string argument) {
    button.onClick.AddListener([h = ks::Handle<ks::Behaviour>(target), op = std::move(operation),
                                arg = std::move(argument), who = button.name()] {
        ks::Behaviour* b = h.get();
        if (!b) {
            ks::Log::Warning("button \"" + who + "\": the component of " + op + " is gone");
            return;
        }
        if (!b->CallOperation(op, arg))
            ks::Log::Warning("button \"" + who + "\": " + std::string(b->typeName()) + " has no operation " +
                             op);
    });
}

// Unlike Bind, this says nothing when the object is gone, since there is nothing left to show or
// hide.
void BindShow(ks::Button& button, ks::GameObject& object, bool active) {
    button.onClick.AddListener([h = ks::Handle<ks::GameObject>(object), active] {
        if (ks::GameObject* o = h.get()) o->SetActive(active);
    });
}

const MenuText& TextFor(std::string_view key) {
    static const std::unordered_map<std::string, MenuText> texts = LoadTexts();
    // Unknown keys get an entry of their own, so a reference can be returned for them too.
    // References to unordered_map elements survive rehashing, so earlier results stay valid as
    // this map grows.
    static std::unordered_map<std::string, MenuText> missing;
    const std::string k(key);
    if (const auto it = texts.find(k); it != texts.end()) return it->second;
    auto [it, added] = missing.emplace(k, MenuText{k, k});
    // The warning depends on the insertion, so a key asked for repeatedly is logged once.
    if (added) ks::Log::Warning(std::string("menu texts: no key \"") + k + "\" in data/" + kTextsFile);
    return it->second;
}

TextPair MakeTextPair(ks::World& world, ks::Transform& parent, std::string_view key, int fontSize,
                      ks::TextAnchor alignment, ks::Color color) {
    const MenuText& text = TextFor(key);
    TextPair pair;
    pair.english =
        &MakeLabel(world, parent, "TextING_" + std::string(key), text.en, fontSize, alignment, color)
             .gameObject();
    pair.spanish =
        &MakeLabel(world, parent, "TextESP_" + std::string(key), text.es, fontSize, alignment, color)
             .gameObject();
    // Both labels fill the same rectangle, so one has to be hidden or they would be drawn over
    // each other.
    pair.spanish->SetActive(false);
    return pair;
}

Clicks MakeClicks(ks::World& world, ks::Transform& parent) {
    ks::GameObject& o = world.CreateObject("Click", &parent);
    ks::AudioSource& source = o.AddComponent<ks::AudioSource>();
    source.playOnAwake = false;
    source.volume = 0.6f;
    ClickSound& click = o.AddComponent<ClickSound>();
    click.fuente = source;
    click.clip = ks::synth::MakeClick();
    return {click};
}

void BindClickToButtons(ks::GameObject& root, const Clicks& clicks) {
    // Without a click sound the buttons are left as they are.
    if (!clicks.sound) return;
    // The search covers the buttons that exist at this moment, so call this after the hierarchy
    // under root is built; a later button stays silent. A second call on the same root would bind
    // the click again.
    for (ks::Button* b : root.GetComponentsInChildren<ks::Button>(true))
        Bind(*b, *clicks.sound, "Reproducir");
}

}  // namespace kickstand::ui

namespace kickstand::ui {

ks::Button& MakeTextButton(ks::World& world, ks::Transform& parent, const std::string& name,
                           std::string_view key, ks::Vector2 position, ks::Vector2 size, TextPairs& pairs,
                           ks::Color color, int fontSize) {
    ks::Button& b = MakeButton(world, parent, name, position, size, color);
    // The label is a child filling the button, and its pair is recorded for the language switch.
    pairs.Add(MakeTextPair(world, b.transform(), key, fontSize));
    return b;
}

TextPair MakeTextPairAt(ks::World& world, ks::Transform& parent, std::string_view key, int fontSize,
                        ks::Vector2 position, ks::Vector2 size, TextPairs& pairs, ks::TextAnchor alignment,
                        ks::Color color) {
    // The holder carries the position and size, so the two labels can stretch over it and share
    // one rectangle.
    ks::GameObject& holder = world.CreateObject("Text_" + std::string(key), &parent);
    Place(holder, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
    TextPair pair = MakeTextPair(world, holder.transform(), key, fontSize, alignment, color);
    pairs.Add(pair);
    return pair;
}

ks::GameObject& MakePadlock(ks::World& world, ks::Transform& parent, const std::string& name,
                            ks::Vector2 position, float size) {
    // The picture is drawn on the first call and shared by later padlocks. It is white on clear,
    // so the image's colour below tints it.
    static const std::shared_ptr<ks::Texture2D> picture = [] {
        const int n = 64;
        auto t = std::make_shared<ks::Texture2D>(n, n, ks::Color::clear());
        t->name = "Padlock";
        t->filterMode = ks::FilterMode::Bilinear;
        t->wrapMode = ks::TextureWrapMode::Clamp;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Shapes are tested at pixel centres, hence the half: pixel 31 is tested at 31.5.
                const float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
                // Body: the lower 55 %, with a keyhole; shackle: a ring above it.
                const bool body = fy < 36.0f && fx > 10.0f && fx < 54.0f && fy > 4.0f;
                // The shackle's ring is centred on the body's top edge, at (32, 36). Its outer
                // radius of 19 reaches y 55, inside the 64-pixel picture.
                const float dx = fx - 32.0f, dy = fy - 36.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                // Starting at 30 instead of 36 sinks the ring's ends into the body, so no seam
                // shows between them.
                const bool shackle = fy >= 30.0f && r > 12.0f && r < 19.0f;
                // The keyhole is 6 pixels wide and 14 high, and ends at 26, below the ring, so the
                // shackle cannot fill it in.
                const bool hole = std::abs(fx - 32.0f) < 3.0f && fy > 12.0f && fy < 26.0f;
                if ((body && !hole) || shackle) t->SetPixel(x, y, ks::Color::white());
            }
        t->Apply();
        return t;
    }();
    ks::GameObject& o = world.CreateObject(name, &parent);
    Place(o, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {size, size});
    ks::Image& image = o.AddComponent<ks::Image>();
    image.sprite = picture;
    image.color = ks::Color(0.98f, 0.82f, 0.30f);
    image.raycastTarget = false;
    return o;
}

ks::GameObject& MakeFocusFrame(ks::World& world, ks::Transform& parent) {
    ks::GameObject& frame = world.CreateObject("FocusFrame", &parent);
    ks::RectTransform& r = frame.AddComponent<ks::RectTransform>();
    r.Stretch();
    // With stretched anchors sizeDelta adds to the parent's size: a 300 by 100 button gets a frame
    // of 320 by 120.
    r.sizeDelta = {20.0f, 20.0f};
    const float t = 7.0f;
    struct Edge {
        ks::Vector2 min, max, pivot, size;
    };
    // Top, bottom, left and right bars. Each spans the frame along one axis, where its size is
    // zero, and is 7 thick on the other; the pivot on the outer edge makes the thickness grow
    // inwards.
    const Edge edges[] = {{{0, 1}, {1, 1}, {0.5f, 1}, {0, t}},
                          {{0, 0}, {1, 0}, {0.5f, 0}, {0, t}},
                          {{0, 0}, {0, 1}, {0, 0.5f}, {t, 0}},
                          {{1, 0}, {1, 1}, {1, 0.5f}, {t, 0}}};
    for (const Edge& e : edges) {
        ks::GameObject& edge = world.CreateObject("Edge", &frame.transform());
        ks::RectTransform& er = edge.AddComponent<ks::RectTransform>();
        er.anchorMin = e.min;
        er.anchorMax = e.max;
        er.pivot = e.pivot;
        er.sizeDelta = e.size;
        ks::Image& image = edge.AddComponent<ks::Image>();
        image.color = ks::Color(1.0f, 0.86f, 0.35f);
        // The bars lie over the button's border, so they must not catch presses meant for it.
        image.raycastTarget = false;
    }
    // The frame starts hidden, and whoever moves the focus has to activate it.
    frame.SetActive(false);
    return frame;
}

}  // namespace kickstand::ui
