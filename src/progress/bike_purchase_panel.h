#pragma once
// The garage's purchase panels BMOTO1 ... BMOTO3, one per bike for sale: a buy button enabled once the
// balance reaches the panel's price, and the panel itself (which covers the bike's selection button)
// hidden once the bike is owned. A purchase pays through the wallet, records the bike on both purchase
// paths and saves in one change; a bike already owned is never sold again.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/ui/button.h"

namespace kickstand {

class MagicCoins;

/// A member of the panel family.
struct PanelBike {
    std::string_view typeName;
    /// The bike on sale, 1 ... 3.
    int bike;
    /// The operation the buy button binds to ("ComprarMoto1").
    std::string_view buyOperation;
};

inline constexpr PanelBike kPanelBike1{"BMOTO1", 1, "ComprarMoto1"};
inline constexpr PanelBike kPanelBike2{"BMOTO2", 2, "ComprarMoto2"};
inline constexpr PanelBike kPanelBike3{"BMOTO3", 3, "ComprarMoto3"};

/// The template a refused purchase copies under the panel for a second.
inline constexpr std::string_view kNoMoneyHintTemplate = "NoMoneyHintText";

class BikePurchasePanel : public ks::Behaviour {
public:
    std::string_view typeName() const override { return kind_.typeName; }
    int bike() const { return kind_.bike; }

    /// The buy button (BMoto1 of BMOTO1).
    ks::Handle<ks::Button> BMoto;
    /// The balance as last read; enables the buy button.
    int32_t coins = 0;
    ks::Handle<MagicCoins> magicCoins;
    /// The price (coins), to enable the button and to pay (Moto1Cuesta of BMOTO1).
    int32_t MotoCuesta = 0;
    /// 1 once the bike is owned (Moto1Comprada of BMOTO1).
    int32_t MotoComprada = 0;
    /// The purchase panel, hidden once the bike is owned (PanelMoto1 of BMOTO1).
    ks::Handle<ks::GameObject> PanelMoto;
    /// 1 while the save after a purchase waits.
    int32_t intGuardar = 0;
    /// Seconds that save has waited.
    float floatGuardar = 0.0f;
    /// How long the not-enough-coins hint stays (s).
    float hintSeconds = 1.0f;

    /// Buys the bike at MotoCuesta; the button's text argument is ignored, so a scene cannot sell at
    /// another price than the one the button is enabled at.
    void ComprarMoto(const std::string& ignored = {});

    void Awake() override;
    void Update() override;

protected:
    explicit BikePurchasePanel(const PanelBike& kind) : kind_(kind) {}

private:
    bool Owned() const;
    void ShowNoMoneyHint();

    const PanelBike& kind_;
};

template <const PanelBike& Kind>
class BMOTOOf final : public BikePurchasePanel {
public:
    BMOTOOf() : BikePurchasePanel(Kind) {}
};

using BMOTO1 = BMOTOOf<kPanelBike1>;
using BMOTO2 = BMOTOOf<kPanelBike2>;
using BMOTO3 = BMOTOOf<kPanelBike3>;

}  // namespace kickstand
