#pragma once
// The motocross lock: the buttons of missions T5, T7 and T9 stay covered and unusable until bike 3 is
// bought. It reads the purchase on every frame tick, so buying in the same scene unlocks at once.
//
// Bike 3 counts as bought through either purchase path: its purchase panel ("Moto3Comprada") or the
// shop carousel ("MotoPurchased_3").

#include "engine/core/behaviour.h"
#include "engine/ui/button.h"

namespace kickstand {

class PruebasSoloMotocross final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "PruebasSoloMotocross"; }

    /// The purchase as last read: 1 = bought, 0 = not; any other stored value changes nothing.
    int Moto3Comprada = 0;
    ks::Handle<ks::GameObject> block;
    ks::Handle<ks::Button> BT5;
    ks::Handle<ks::GameObject> block2;
    ks::Handle<ks::Button> BT7;
    ks::Handle<ks::GameObject> block3;
    ks::Handle<ks::Button> BT9;

    void Awake() override { Apply(); }
    void Update() override { Apply(); }

private:
    void Apply();
};

}  // namespace kickstand
