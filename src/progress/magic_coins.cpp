/*
 * Mirrors the stored balance into coins and draws it on the label. Changes go to Wallet first and
 * are then read back, so the field is never the source of a payment. Update reloads on every tick,
 * but draws only while Timer is above zero.
 */
#include "progress/magic_coins.h"

#include "engine/core/time.h"
#include "progress/saved_prefs.h"
#include "progress/wallet.h"

namespace kickstand {

void MagicCoins::Awake() {
    RegisterOperation("SaveCoins", &MagicCoins::SaveCoins);
    RegisterOperation("ganarcoins", [this](const std::string&) { ganarcoins(); });
    RegisterOperation("inicio", [this](const std::string&) { inicio(); });
    RegisterOperation("Actualizar", [this](const std::string&) { Actualizar(); });
    coins = Wallet::Balance();
    Show();
    Timer += ks::Time::deltaTime();
}

void MagicCoins::Update() {
    // Follow changes other writers made to the stored balance since the last frame.
    coins = Wallet::Balance();
    if (Timer > 0.0f) Show();
}

// A negative amount becomes a payment, so -5 pays 5. INT32_MIN has no positive counterpart in 32
// bits, so it is capped at INT32_MAX.
void MagicCoins::addCoins(int32_t coinsToAdd) {
    if (coinsToAdd >= 0)
        Wallet::Earn(coinsToAdd);
    else
        Wallet::Pay(coinsToAdd == INT32_MIN ? INT32_MAX : -coinsToAdd);
    coins = Wallet::Balance();
    Show();
}

void MagicCoins::subtractCoins(int32_t coinsToSubtract) {
    // A refused payment leaves both the field and the label as they were.
    if (!Wallet::Pay(coinsToSubtract)) return;
    coins = Wallet::Balance();
    Show();
}

void MagicCoins::SaveCoins(const std::string&) {
    SavedPrefs::Save();
}

void MagicCoins::ganarcoins() {
    Show();
    SavedPrefs::Save();
}

void MagicCoins::inicio() {
    Show();
    coins = Wallet::Balance();
}

void MagicCoins::Refresh() {
    coins = Wallet::Balance();
    Show();
}

void MagicCoins::Show() {
    if (coinsText) coinsText->text = std::to_string(coins);
}

}  // namespace kickstand
