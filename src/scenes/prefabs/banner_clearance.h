#pragma once
// Keeps the instruments (and, through the touch clearance, the on-screen controls) off the advert
// banners' strips. Banners show while the bike stands; the first time a strip shows, the dials rise
// above a strip along the bottom and the controls move clear of every strip, and there they stay until
// the screen changes shape, so nothing moves under a thumb when the bike sets off and the banners go.

#include <functional>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/rect.h"
#include "rider/speedometer/my_speedometer.h"

namespace kickstand {

class BannerClearance final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "BannerClearance"; }

    /// Lifts the dials above a bottom strip of this height (pixels); may be empty.
    std::function<void(float bottomCover)> liftDials;

    /// Every strip that showed on this screen shape (pixels from the bottom-left).
    const std::vector<ks::Rect>& strips() const { return strips_; }
    /// The height of the highest of them that lies along the screen's bottom (pixels).
    float bottomCover() const { return bottomCover_; }

    void LateUpdate() override;

private:
    std::vector<ks::Rect> strips_;
    std::vector<ks::Rect> showing_;  // this frame's, kept for its storage
    float bottomCover_ = 0.0f;
    int screenW_ = -1, screenH_ = -1;
};

/// Adds the clearance to the dials' object (empty without dials); either set-up's dials.
template <class Dials>
ks::Handle<BannerClearance> KeepDialsOffBanners(ks::Handle<Dials> dials) {
    if (!dials) return {};
    BannerClearance& clearance = dials->gameObject().template AddComponent<BannerClearance>();
    clearance.liftDials = [dials](float cover) {
        if (Dials* d = dials.get()) d->bottomCover = cover;
    };
    return &clearance;
}

}  // namespace kickstand
