#pragma once
// The garage's four selection buttons: each stores its bike under "SelectMoto"; every frame the
// selected bike's pair of images is lit and the other six are not.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"

namespace kickstand {

class MagicMoto final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "MagicMoto"; }

    /// The selection as last read.
    int32_t SelectMoto = 0;
    /// Image-carrying objects in pairs by bike index: M and m for bike 0, M1 and m1 for bike 1, ...
    ks::Handle<ks::GameObject> M, m, M1, m1, M2, m2, M3, m3;

    /// Select bike 0 ... 3 (button operations; the text is ignored). A bike the player does not own is
    /// refused with a log line: the purchase panel normally covers its button.
    void Moto(const std::string& /*ignored*/ = {}) { Select(0); }
    void Moto1(const std::string& /*ignored*/ = {}) { Select(1); }
    void Moto2(const std::string& /*ignored*/ = {}) { Select(2); }
    void Moto3(const std::string& /*ignored*/ = {}) { Select(3); }

    void Awake() override;
    void Update() override;

private:
    void Select(int bike);
};

/// The garage's four bike panels: the frame tick shows the one of `MenuGarage` and hides the others.
class Garage final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "Garage"; }

    /// The panel shown, 0 ... 3; another value changes nothing.
    int32_t MenuGarage = 0;
    ks::Handle<ks::GameObject> PanelMoto, PanelMoto1, PanelMoto2, PanelMoto3;

    void MotoGarage(const std::string& /*ignored*/ = {}) { MenuGarage = 0; }
    void MotoGarage1(const std::string& /*ignored*/ = {}) { MenuGarage = 1; }
    void MotoGarage2(const std::string& /*ignored*/ = {}) { MenuGarage = 2; }
    void MotoGarage3(const std::string& /*ignored*/ = {}) { MenuGarage = 3; }

    void Awake() override;
    void Update() override;
};

/// In a level: reads the selection once and keeps that bike and its camera active.
class SelectMotoScr final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "SelectMotoScr"; }

    int32_t SelectMoto = 0;
    ks::Handle<ks::GameObject> Moto, Cam, Moto1, Cam1, Moto2, Cam2, Moto3, Cam3;

    void Awake() override;
    void Update() override;
};

}  // namespace kickstand
