#pragma once
// The rewarded-video button of the offer: usable before the offer was first used, afterwards only once
// 50 restarts have been counted since (read when the scene is created).

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"

namespace ks {
class Button;
}

namespace kickstand {

class ActivarRewardedVideos final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ActivarRewardedVideos"; }

    int32_t ReintentosVideo = 0;
    ks::Handle<ks::Button> Ads;
    /// 1 while a save is pending.
    int32_t StartInt = 0;
    float FSave = 0.0f;
    int32_t firstRewarded = 0;

    /// The offer was used: the count restarts and is saved 0.1 s later.
    void ReiniciarReintentos(const std::string& ignored = {});

    void Awake() override;
    void Update() override;
};

}  // namespace kickstand
