/*
 * Small builders for the shop's interface, plus two icons drawn pixel by pixel. Widget makes a
 * placed object, AddImage and AddLabel dress one, and AddButton combines the three into something
 * pressable. Bind connects a button to a named operation on a behaviour. Disc and CoinIcon compute
 * each pixel from its distance to the centre and fade the rim over 1.5 pixels to avoid jagged
 * edges.
 */
#include "scenes/prefabs/shop_widgets.h"

#include <cmath>

#include "engine/core/mathf.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace kickstand::shop_ui {

ks::GameObject& Widget(ks::World& w, ks::Transform& parent, const std::string& name, ks::Vector2 anchor,
                       ks::Vector2 pivot, ks::Vector2 position, ks::Vector2 size) {
    ks::GameObject& o = w.CreateObject(name, &parent);
    Place(o, anchor, pivot, position, size);
    return o;
}

ks::Image& AddImage(ks::GameObject& o, ks::Color c, std::shared_ptr<ks::Texture2D> sprite) {
    ks::Image& i = o.AddComponent<ks::Image>();
    i.color = c;
    i.sprite = std::move(sprite);
    return i;
}

ks::Text& AddLabel(ks::World& w, ks::Transform& parent, const std::string& name, const std::string& text,
                   int size, ks::TextAnchor alignment, ks::Color color) {
    ks::GameObject& o = w.CreateObject(name, &parent);
    // Fills the parent, so the alignment below works against the parent's whole area.
    o.AddComponent<ks::RectTransform>().Stretch();
    ks::Text& t = o.AddComponent<ks::Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = alignment;
    t.color = color;
    // Long text runs past the sides instead of wrapping onto a second line.
    t.horizontalOverflow = ks::HorizontalWrapMode::Overflow;
    t.raycastTarget = false;  // the button under it takes the press
    return t;
}

ks::Button& AddButton(ks::World& w, ks::Transform& parent, const std::string& name, const std::string& label,
                      ks::Vector2 anchor, ks::Vector2 pivot, ks::Vector2 position, ks::Vector2 size,
                      ks::Color color) {
    // Each axis is raised to the minimum separately and before placement, so an enlarged button
    // grows away from its pivot.
    size.x = ks::Mathf::Max(size.x, kShopButtonSize);
    size.y = ks::Mathf::Max(size.y, kShopButtonSize);
    ks::GameObject& o = Widget(w, parent, name, anchor, pivot, position, size);
    AddImage(o, color);
    ks::Button& b = o.AddComponent<ks::Button>();
    b.colors.pressedColor = {0.75f, 0.75f, 0.75f, 1};
    b.colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.55f};
    AddLabel(w, o.transform(), "Text", label, 48);
    return b;
}

void Bind(ks::Button& button, ks::Behaviour& target, std::string operation, std::string argument) {
    // The listener keeps a handle rather than a reference, so a press after the target is
    // destroyed does nothing. The two strings are moved into the listener and live as long as it
    // does.
    button.onClick.AddListener(
        [h = ks::Handle<ks::Behaviour>(target), op = std::move(operation), arg = std::move(argument)] {
            if (ks::Behaviour* b = h.get()) b->CallOperation(op, arg);
        });
}

// White shape to be tinted by the image's colour. The inner radius is a fraction of the half size,
// and zero gives a full disc instead of a ring.
std::shared_ptr<ks::Texture2D> Disc(float inner, int size) {
    // White with coverage: one channel, freed here once drawn.
    auto t = std::make_shared<ks::Texture2D>(size, size, ks::Color::clear(), ks::TextureFormat::Alpha8);
    t->releaseAfterUpload = true;
    t->name = inner > 0.0f ? "ShopRing" : "ShopDisc";
    t->filterMode = ks::FilterMode::Bilinear;
    t->wrapMode = ks::TextureWrapMode::Clamp;
    const float half = static_cast<float>(size) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float dx = static_cast<float>(x) + 0.5f - half, dy = static_cast<float>(y) + 0.5f - half;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Fades out one pixel short of the border. At size 64 coverage is full up to 29.5
            // pixels from the centre and gone at 31.
            float a = ks::Mathf::Clamp01((half - 1.0f - d) / 1.5f);
            // The smaller of the two coverages wins, which cuts the hole. With inner 0.8 at size
            // 64 the ring begins at 25.6 pixels and is solid from 27.1.
            if (inner > 0.0f) a = ks::Mathf::Min(a, ks::Mathf::Clamp01((d - inner * half) / 1.5f));
            t->SetPixel(x, y, {1, 1, 1, a});
        }
    t->Apply();
    return t;
}

std::shared_ptr<ks::Texture2D> CoinIcon(int size) {
    auto t = std::make_shared<ks::Texture2D>(size, size, ks::Color::clear());
    t->name = "ShopCoin";
    t->filterMode = ks::FilterMode::Bilinear;
    t->wrapMode = ks::TextureWrapMode::Clamp;
    const float half = static_cast<float>(size) * 0.5f;
    const ks::Color rim{0.80f, 0.52f, 0.06f, 1.0f}, face{1.0f, 0.82f, 0.22f, 1.0f},
        star{1.0f, 0.95f, 0.62f, 1.0f};
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances here are fractions of the half size, unlike the pixels in Disc, so the
            // coin's proportions hold at any size.
            const float dx = (static_cast<float>(x) + 0.5f - half) / half;
            const float dy = (static_cast<float>(y) + 0.5f - half) / half;
            const float d = std::sqrt(dx * dx + dy * dy);
            // Multiplying by half turns the distance back into pixels, keeping the fade 1.5 pixels
            // wide at any size.
            const float a = ks::Mathf::Clamp01((1.0f - d) * half / 1.5f);
            // A five-pointed star: radius swings with the angle.
            const float angle = std::atan2(dx, dy);
            // The cosine peaks five times a turn, and the angle starts from +y, so one point lies
            // along that axis. The radius runs from 0.22 between points to 0.48 at their tips;
            // squaring narrows them, giving 0.285 halfway instead of 0.35.
            const float spike = 0.5f + 0.5f * std::cos(5.0f * angle);
            const float starRadius = 0.22f + 0.26f * spike * spike;
            // The rim is tested first, but the star's 0.48 reach stays well inside 0.8, so a band
            // of face always separates them.
            ks::Color c = d > 0.8f ? rim : (d < starRadius ? star : face);
            c.a = a;
            t->SetPixel(x, y, c);
        }
    t->Apply();
    return t;
}

}  // namespace kickstand::shop_ui
