#pragma once
// A banner at the bottom and an interstitial that loads and never shows. Each button press replaces the
// banner (or interstitial) it made before, so presses never pile advert views up.

#include <string>

#include "engine/core/behaviour.h"

namespace kickstand {

class AdmobManager final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "AdmobManager"; }

    /// The banner's id at the advert service; 0 when none.
    int bannerView = 0;
    int interstitial = 0;
    /// Application id, banner unit id, interstitial unit id A (the scene fills them from the settings).
    std::string appID;
    std::string bannerID;
    std::string regularAD;

    void OnClickShowBanner(const std::string& ignored = {});
    void OnClickShowAD(const std::string& ignored = {});

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void RequestBanner();
};

}  // namespace kickstand
