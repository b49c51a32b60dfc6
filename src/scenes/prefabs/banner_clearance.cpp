/*
 * Gathers the banner strips seen since the last change of screen size and passes the bottom cover
 * to the dials. Strips are only added between resets, so a banner that goes away lowers nothing.
 */
#include "scenes/prefabs/banner_clearance.h"

#include <algorithm>

#include "adverts/advert_service.h"
#include "engine/core/mathf.h"
#include "engine/core/world.h"
#include "engine/render/screen.h"

namespace kickstand {

namespace {
// Half a pixel of tolerance keeps rounding differences from adding the same strip again.
bool Same(const ks::Rect& a, const ks::Rect& b) {
    return ks::Mathf::Abs(a.x - b.x) < 0.5f && ks::Mathf::Abs(a.y - b.y) < 0.5f &&
           ks::Mathf::Abs(a.width - b.width) < 0.5f && ks::Mathf::Abs(a.height - b.height) < 0.5f;
}
}  // namespace

void BannerClearance::LateUpdate() {
    const int w = ks::Screen::width(), h = ks::Screen::height();
    if (w != screenW_ || h != screenH_) {
        screenW_ = w;
        screenH_ = h;
        strips_.clear();
        bottomCover_ = 0.0f;
    }
    const AdvertService* service = world().FindSystem<AdvertService>();
    if (!service) return;
    service->ShowingBannerStrips(showing_);
    for (const ks::Rect& strip : showing_) {
        if (strip.width <= 0.0f || strip.height <= 0.0f) continue;
        if (std::any_of(strips_.begin(), strips_.end(), [&](const ks::Rect& s) { return Same(s, strip); }))
            continue;
        // On a screen 1080 high, a strip at y 0 and 100 high ends below 540, so the cover becomes
        // 100; a later one of 60 leaves it there.
        strips_.push_back(strip);
        // Along the bottom: it starts in the lower half and reaches down to the edge.
        if (strip.y <= 0.5f && strip.yMax() < 0.5f * static_cast<float>(h))
            bottomCover_ = ks::Mathf::Max(bottomCover_, strip.yMax());
    }
    if (liftDials) liftDials(bottomCover_);
}

}  // namespace kickstand
