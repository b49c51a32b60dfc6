#pragma once
// The publisher's button that trades an advert for coins: it asks for the video "WatchADGetCoin"; the
// video's completion comes back as the answer GetCoinReward, which pays `RewardCoinNum` into the wallet.

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"

namespace ks {
class Button;
}

namespace kickstand {

class MagicCoins;

class UIManager final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "UIManager"; }

    ks::Handle<ks::Button> WatchADButton;
    ks::Handle<MagicCoins> magicCoins;
    /// Coins per watched advert.
    int32_t RewardCoinNum = 0;

    void GetCoin();
    /// The answer to a watched "WatchADGetCoin" video: the argument is ignored.
    void GetCoinReward(const std::string& ignored = {});
    void WatchADGetCoin() {}

    void Awake() override;
};

}  // namespace kickstand
