/*
 * Shifts the on-screen touch widgets off the two dial faces and the banner strips.
 * KeepTouchControlsOffDials attaches the component and fills its fields; LateUpdate then gathers
 * the obstacles in pixels from the bottom-left, moves the small row down and lifts the three
 * columns. The row comes first because its lower edge limits how far a column may rise. Offsets
 * are added to the current anchored positions, so a frame without overlaps leaves the layout as it
 * is.
 */
#include "scenes/prefabs/touch_dial_clearance.h"

#include "engine/core/mathf.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/safe_area.h"
#include "engine/ui/ui_system.h"

namespace kickstand {

namespace {
// The layout's own gap between buttons, in canvas units.
constexpr float kGapUnits = 26.0f;

// On a screen 1080 high, a top-left rectangle at y 800 and 200 high ends at 1000, so its
// bottom-left y becomes 80.
ks::Rect FlipToBottomLeft(const ks::Rect& r, float screenHeight) {
    return {r.x, screenHeight - r.yMax(), r.width, r.height};
}
}  // namespace

std::array<ks::Rect, 2> DialScreenRects(const DialFaces& faces, float screenWidth, float screenHeight,
                                        float bottomCover) {
    // Both dials share one lift, so a banner raises them together.
    const float lift = DialLift(screenHeight, faces.speedDial, faces.revCounter, bottomCover);
    const GaugePlacement speed =
        PlaceSpeedDial(screenWidth, screenHeight, faces.speedDial, faces.needle, lift);
    const GaugePlacement revs =
        PlaceRevCounter(screenWidth, screenHeight, faces.revCounter, faces.needle, lift);
    return {FlipToBottomLeft(speed.face, screenHeight), FlipToBottomLeft(revs.face, screenHeight)};
}

void TouchDialClearance::LateUpdate() {
    const TouchOverlay* o = overlay.get();
    if (!o || !o->shown()) return;
    const ks::RectTransform* any = o->throttle.get();
    const ks::Canvas* canvas = any ? any->canvas() : nullptr;
    // The scale is a divisor below, where pixel offsets turn back into canvas units, so zero must
    // not get through.
    if (!canvas || canvas->scaleFactor() <= 0.0f) return;
    const float scale = canvas->scaleFactor(), gap = kGapUnits * scale;
    const float w = static_cast<float>(ks::Screen::width()), h = static_cast<float>(ks::Screen::height());
    const BannerClearance* b = banners.get();
    obstacles_.clear();
    for (const ks::Rect& dial : DialScreenRects(faces, w, h, b ? b->bottomCover() : 0.0f))
        obstacles_.push_back(dial);
    bool moved = false;

    // The small row moves down from under a strip along the top.
    float drop = 0.0f;
    if (b)
        for (const ks::Rect& strip : b->strips()) {
            // The half pixel lets a strip count as touching the top of the screen despite
            // rounding.
            if (strip.yMax() < h - 0.5f) {
                obstacles_.push_back(strip);  // the columns rise above it
                continue;
            }
            // The deepest overlap decides for the row: a button top at 1060 over a strip starting
            // at 1000, with a gap of 39, asks for a drop of 99.
            for (const ks::Handle<ks::RectTransform>& s : o->small)
                if (s && s->screenRect().Overlaps(strip))
                    drop = ks::Mathf::Max(drop, s->screenRect().yMax() - strip.y + gap);
        }
    if (drop > 0.0f) {
        for (const ks::Handle<ks::RectTransform>& s : o->small)
            if (s) s->anchoredPosition.y -= drop / scale;
        moved = true;
    }

    // A lifted column stops under the small row and inside the safe area.
    float ceiling = ks::SafeArea::Of(w, h).yMax();
    for (const ks::Handle<ks::RectTransform>& s : o->small)
        if (s) ceiling = ks::Mathf::Min(ceiling, s->screenRect().y - gap);

    const std::array<std::array<ks::RectTransform*, 2>, 3> columns = {
        {{o->brake.get(), o->rearBrake.get()},
         {o->throttle.get(), o->fullThrottle.get()},
         {o->joystick.get(), nullptr}}};
    for (const std::array<ks::RectTransform*, 2>& column : columns) {
        float lift = 0.0f, top = 0.0f;
        for (const ks::RectTransform* widget : column) {
            if (!widget) continue;
            const ks::Rect r = widget->screenRect();
            top = ks::Mathf::Max(top, r.yMax());
            // An obstacle top at 300, a widget bottom at 250 and a gap of 39 ask for 89 pixels.
            // The largest demand moves both widgets, which keeps their spacing.
            for (const ks::Rect& obstacle : obstacles_)
                if (r.Overlaps(obstacle)) lift = ks::Mathf::Max(lift, obstacle.yMax() + gap - r.y);
        }
        // The cap turns the lift negative when the column already reaches past the ceiling; such a
        // column stays where it is.
        lift = ks::Mathf::Min(lift, ceiling - top);
        if (lift <= 0.0f) continue;
        for (ks::RectTransform* widget : column)
            if (widget) widget->anchoredPosition.y += lift / scale;
        moved = true;
    }
    if (moved) world().System<ks::UiSystem>().MarkTreeChanged();
}

void KeepTouchControlsOffDials(const TouchControls& controls, const DialFaces& faces,
                               ks::Handle<BannerClearance> banners) {
    if (!controls.root || !controls.overlay) return;
    TouchDialClearance& clearance = controls.root->AddComponent<TouchDialClearance>();
    clearance.overlay = controls.overlay;
    clearance.faces = faces;
    clearance.banners = banners;
}

}  // namespace kickstand
