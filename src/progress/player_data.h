#pragma once
// The hourly reward's own balance, "PLAYER_COINS" (1000 on a fresh install), never below 0 and never
// mixed with the coin wallet. Every change is shown, stored and saved at once.

#include <cstdint>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/ui/text.h"

namespace kickstand {

class PlayerData final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "PlayerData"; }

    static constexpr std::string_view COINS = "PLAYER_COINS";

    ks::Handle<ks::Text> coinText;

    int32_t Coins() const { return _coins; }
    /// Negative values store 0; shows, stores and saves.
    void SetCoins(int32_t value);
    /// Adds a prize, held at 2^31 − 1.
    void AddCoins(int32_t prize);
    /// Adds a prize, shows and stores it without saving: for a change of several values (a claim)
    /// that the caller saves once.
    void StageAddCoins(int32_t prize);

    /// The one PlayerData in use: found in the loaded scenes on first use, empty when there is none.
    static ks::Handle<PlayerData> Instance();

    void Awake() override;
    void OnDestroy() override;

private:
    int32_t _coins = 0;
    static ks::Handle<PlayerData> _instance;
};

}  // namespace kickstand
