/*
 * Builds the advert interfaces as object trees, each under its own overlay canvas, and hands back
 * handles for the caller to drive. Both builders start with OverlayCanvas, then hang images and
 * texts below the root. Nothing here runs per frame: the countdown text, the turning picture and
 * the moment the close button appears are left to whoever holds the FullScreenAdvertView. A banner
 * gives back its root alone.
 */
#include "adverts/advert_views.h"

#include "adverts/advert_pictures.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace kickstand {

namespace {

// The backdrop's alpha of 0.97 lets a trace of the game through; the other four colours are
// opaque.
constexpr ks::Color kBackdrop{0.04f, 0.05f, 0.08f, 0.97f};
constexpr ks::Color kCard{0.12f, 0.14f, 0.19f, 1.0f};
constexpr ks::Color kInk{0.95f, 0.96f, 0.98f, 1.0f};
constexpr ks::Color kMuted{0.68f, 0.72f, 0.8f, 1.0f};
constexpr ks::Color kGold{1.0f, 0.8f, 0.25f, 1.0f};

// Pass false for blocks on decoration, so it does not take pointers meant for what lies beneath.
ks::Image& AddImage(ks::GameObject& o, ks::Color c, bool blocks = true) {
    ks::Image& i = o.AddComponent<ks::Image>();
    i.color = c;
    i.raycastTarget = blocks;
    return i;
}

ks::Text& AddText(ks::World& w, ks::Transform& parent, const char* name, const std::string& text, int size,
                  ks::TextAnchor alignment, ks::Color color) {
    ks::GameObject& o = w.CreateObject(name, &parent);
    // The text fills its parent; PlacedText narrows this to a fixed box afterwards.
    o.AddComponent<ks::RectTransform>().Stretch();
    ks::Text& t = o.AddComponent<ks::Text>();
    t.text = text;
    t.fontSize = size;
    t.alignment = alignment;
    t.color = color;
    // A label must not catch the pointer, or it would take the press from the button it sits on.
    t.raycastTarget = false;
    t.horizontalOverflow = ks::HorizontalWrapMode::Overflow;
    return t;
}

ks::Text& PlacedText(ks::World& w, ks::Transform& parent, const char* name, const std::string& text, int size,
                     ks::TextAnchor alignment, ks::Color color, ks::Vector2 at, ks::Vector2 box) {
    ks::Text& t = AddText(w, parent, name, text, size, alignment, color);
    ks::RectTransform& r = *t.gameObject().GetComponent<ks::RectTransform>();
    // Both anchors meet at the parent's centre, which makes sizeDelta the plain size of the box
    // and anchoredPosition an offset from that centre. In the 1280 x 820 card, {-300, 360} with a
    // 600 x 50 box spans x -600 to 0 and y 335 to 385, just below the stripe that fills y 392 to
    // 410.
    r.anchorMin = r.anchorMax = {0.5f, 0.5f};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = at;
    r.sizeDelta = box;
    return t;
}

ks::GameObject& OverlayCanvas(ks::World& w, const char* name, int order) {
    ks::GameObject& root = w.CreateObject(name);
    ks::Canvas& canvas = root.AddComponent<ks::Canvas>();
    canvas.sortingOrder = order;
    canvas.overImmediateGui = true;  // over the dials and labels the game draws in its GUI pass
    root.AddComponent<ks::RectTransform>();
    return root;
}

}  // namespace

FullScreenAdvertView BuildFullScreenAdvert(ks::World& w, const AdvertCreative& creative, bool rewarded,
                                           const AdvertSettings& settings) {
    FullScreenAdvertView v;
    ks::GameObject& root = OverlayCanvas(w, kFullScreenAdvertObject, kFullScreenAdvertOrder);
    v.root = root;
    ks::GameObject& backdrop = w.CreateObject("Backdrop", &root.transform());
    backdrop.AddComponent<ks::RectTransform>().Stretch();
    AddImage(backdrop, kBackdrop);  // takes every pointer that misses the card

    ks::GameObject& card = w.CreateObject("Card", &root.transform());
    Place(card, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {1280, 820});
    AddImage(card, kCard);
    ks::GameObject& stripe = w.CreateObject("Stripe", &card.transform());
    Place(stripe, {0.5f, 1}, {0.5f, 1}, {0, 0}, {1280, 18});
    AddImage(stripe, creative.color, false);

    ks::Transform& c = card.transform();
    PlacedText(w, c, "Badge", rewarded ? "Ad · rewarded video" : "Ad", 30, ks::TextAnchor::MiddleLeft, kMuted,
               {-300, 360}, {600, 50});
    PlacedText(w, c, "Title", creative.title, 76, ks::TextAnchor::MiddleCenter, kInk, {0, 270}, {1200, 100});
    PlacedText(w, c, "Detail", creative.detail, 44, ks::TextAnchor::MiddleCenter, creative.color, {0, 190},
               {1200, 60});

    ks::GameObject& picture = w.CreateObject("Picture", &c);
    const bool bike = creative.kind == AdvertCreative::Kind::Bike;
    // The bike picture is twice as wide as its 360 height, the mission flag square. The full width
    // is kept in the view because turning changes the width in use.
    v.pictureWidth = bike ? 720.0f : 360.0f;
    v.picture = Place(picture, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -30}, {v.pictureWidth, 360});
    ks::Image& image = AddImage(picture, creative.color, false);
    image.sprite = bike ? BikeSilhouette() : FinishFlag();

    // With an amount of 250 and the type "coins" this reads "Watch to the end: +250 coins".
    if (rewarded)
        PlacedText(w, c, "Offer",
                   "Watch to the end: +" + std::to_string(settings.rewardAmount) + " " + settings.rewardType,
                   36, ks::TextAnchor::MiddleCenter, kGold, {0, -260}, {1200, 50});
    v.countdown =
        PlacedText(w, c, "Countdown", "", 48, ks::TextAnchor::MiddleCenter, kInk, {0, -340}, {1200, 70});

    // A child of the root, not of the card, so it keeps to the screen's top right corner, 40 units
    // in from both edges.
    ks::GameObject& close = w.CreateObject(kAdvertCloseObject, &root.transform());
    Place(close, {1, 1}, {1, 1}, {-40, -40}, {260, 110});
    AddImage(close, {0.96f, 0.55f, 0.16f, 1.0f});
    v.close = close.AddComponent<ks::Button>();
    AddText(w, close.transform(), "Label", "Close  X", 44, ks::TextAnchor::MiddleCenter, kInk);
    // Starts inactive, so the advert cannot be closed with it until the caller activates it
    // through v.closeButton.
    close.SetActive(false);
    v.closeButton = close;
    return v;
}

ks::Handle<ks::GameObject> BuildBannerView(ks::World& w, BannerSize size, BannerPosition position,
                                           bool testBadge, const AdvertCreative& creative) {
    ks::GameObject& root = OverlayCanvas(w, "AdBannerView", kBannerCanvasOrder);
    ks::GameObject& strip = w.CreateObject("Strip", &root.transform());
    const bool top = position == BannerPosition::Top;
    // One value serves as anchor and pivot height, so the strip grows inward from its screen edge;
    // a pivot of 0.5 would push half of it off the screen.
    const float y = top ? 1.0f : 0.0f;
    ks::RectTransform& r = strip.AddComponent<ks::RectTransform>();
    if (size == BannerSize::SmartFullWidth) {
        // With the anchors at both sides, a width delta of 0 means exactly the parent's width.
        r.anchorMin = {0, y};
        r.anchorMax = {1, y};
        r.sizeDelta = {0, 130};
    } else {
        r.SetAnchor({0.5f, y});
        // Three canvas units to a point: 320 x 50 becomes 960 x 150.
        r.sizeDelta = {960, 150};
    }
    r.pivot = {0.5f, y};
    AddImage(strip, {0.1f, 0.12f, 0.17f, 0.96f});
    ks::GameObject& edge = w.CreateObject("Edge", &strip.transform());
    // Place gives the edge a single anchor point and zero height. Moving the anchors to 0 and 1
    // here and on the next line stretches it over the strip's full height, while its width stays
    // 14.
    Place(edge, {0, 0.5f}, {0, 0.5f}, {0, 0}, {14, 0}).anchorMax = {0, 1};
    edge.GetComponent<ks::RectTransform>()->anchorMin = {0, 0};
    AddImage(edge, creative.color, false);
    AddText(w, strip.transform(), "Message", "Kickstand  ·  " + creative.title + "  ·  " + creative.detail,
            40, ks::TextAnchor::MiddleCenter, kInk);
    if (testBadge) {
        ks::GameObject& badge = w.CreateObject("Test", &strip.transform());
        Place(badge, {1, 0.5f}, {1, 0.5f}, {-30, 0}, {110, 60});
        AddImage(badge, {0.9f, 0.2f, 0.25f, 1.0f}, false);
        AddText(w, badge.transform(), "Label", "Test", 34, ks::TextAnchor::MiddleCenter, kInk);
    }
    return root;
}

}  // namespace kickstand
