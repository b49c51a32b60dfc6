/*
 * Requests a rewarded video on a button press and pays the coins when its answer arrives.
 */
#include "adverts/ui_manager.h"

#include "adverts/open_ad.h"
#include "adverts/publisher_stand_in.h"
#include "engine/ui/button.h"
#include "progress/magic_coins.h"

namespace kickstand {

void UIManager::Awake() {
    RegisterOperation(kCoinRewardOperation, &UIManager::GetCoinReward);
    if (ks::Button* b = WatchADButton.get())
        b->onClick.AddListener([h = ks::Handle<UIManager>(this)] {
            if (UIManager* self = h.get()) self->GetCoin();
        });
}

void UIManager::GetCoin() {
    // ADVideo drops the lambda, so payment comes only through the operation registered in Awake
    // and one video pays once.
    OpenAD::Instance().ADVideo(
        kWatchAdMethod, [this] { GetCoinReward(); }, 0);
}

void UIManager::GetCoinReward(const std::string&) {
    magicCoins->addCoins(RewardCoinNum);
    magicCoins->SaveCoins({});
}

}  // namespace kickstand
