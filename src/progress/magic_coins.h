#pragma once
// The coin wallet of a scene, on the object "MagicCoins": shows the balance on a label and offers the
// add, subtract, save and reload operations the shop, the finishes and the advert rewards call.
//
// The stored balance is the one truth: addCoins and subtractCoins apply their amount to it (through
// Wallet) and `coins` follows the store, so every MagicCoins shows a change made anywhere from the next
// frame tick on. SaveCoins writes the store to disk; it never writes `coins` back.

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/ui/text.h"

namespace kickstand {

inline constexpr const char* kMagicCoinsObject = "MagicCoins";

class MagicCoins final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "MagicCoins"; }

    /// The balance as this scene holds it: the stored balance as of the latest reload.
    int32_t coins = 0;
    /// Shows `coins` as a plain decimal integer.
    ks::Handle<ks::Text> coinsText;
    /// The label refreshes on frame ticks only while this is above 0 (s); creation adds one frame time.
    float Timer = 1.0f;

    /// Adds to the stored balance; a negative amount pays, refused (logged) below 0. Shows the result.
    void addCoins(int32_t coinsToAdd);
    /// Pays from the stored balance; below 0 logs "Ya no tengo coins ptabida" and changes nothing.
    void subtractCoins(int32_t coinsToSubtract);
    /// Button operation: writes the store to disk now. The argument is ignored.
    void SaveCoins(const std::string& ignored);
    /// Shows `coins`, then writes the store to disk.
    void ganarcoins();
    /// Shows `coins`, then reloads it from the store; the label shows the reloaded value from the next
    /// frame tick on.
    void inicio();
    void Actualizar() { inicio(); }
    /// Takes the stored balance and shows it now (after a payment made through Wallet).
    void Refresh();

    void Awake() override;
    void Update() override;

private:
    void Show();
};

}  // namespace kickstand
