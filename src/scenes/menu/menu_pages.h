#pragma once
// The shop and chest pages of the menu open and close as plain panels (their buttons, the back key);
// this follows them: a page's preview stage shows only with it, the carousel hears it enter and leave,
// and the chest shows its dialog while its page is open.

#include "engine/core/behaviour.h"

namespace kickstand {

class HourlyReward;
class VehicleManager;

class MenuPages final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "MenuPages"; }

    ks::Handle<ks::GameObject> shopPage, shopStage;
    ks::Handle<VehicleManager> carousel;
    ks::Handle<ks::GameObject> chestPage, chestStage;
    ks::Handle<HourlyReward> chest;

    void Start() override;
    void LateUpdate() override;

private:
    void Follow(bool force);
    bool shopShown_ = false;
    bool chestShown_ = false;
};

}  // namespace kickstand
