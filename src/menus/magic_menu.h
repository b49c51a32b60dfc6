#pragma once
// The main menu's two views: the plaza with its buttons (main view) and the garage with bike 1 on its
// turntable. `MotosMenu` asks for a view (1 garage, 2 main); each switch is covered by a short fade.
// Riding-licence level "MotoCarnet" above 2 unlocks equipping bike 1.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/behaviour.h"
#include "engine/ui/button.h"

namespace kickstand {

class MagicMenu final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "MagicMenu"; }

    /// View request: 1 garage view, 2 back to the main view, 0 none.
    int32_t MotosMenu = 0;
    /// The bike of the main view, the garage's bike 1, a third model that stays hidden.
    ks::Handle<ks::GameObject> Moto, Moto1, Moto2;
    /// The main view's items and buttons.
    ks::Handle<ks::GameObject> MotoTimeTrial, Edificios, Conos, BCity, BSchool, Pruebas, BGarage, PanelSchool;
    ks::Handle<ks::GameObject> CamaraPrincipal, CamaraGarage;
    /// The garage panel of bike 1.
    ks::Handle<ks::GameObject> PanelMoto1;
    /// The fade cover and its clip; the clip player is added at creation.
    ks::Handle<ks::GameObject> FadeOffObj;
    std::shared_ptr<const ks::AnimationClip> FadeOff;
    ks::Handle<ks::Animation> OffFade;
    /// 1 while the fade runs.
    int32_t AnimationFade = 0;
    /// Fade time counted (s); the fade step runs twice per frame tick.
    float tiempo = 0.0f;
    /// Time counted while returning to the main view (s); never cleared.
    float tiempo2 = 0.0f;
    /// Equips bike 1; its padlock and explanation.
    ks::Handle<ks::Button> EquiparMoto1;
    ks::Handle<ks::GameObject> Candado, Explicacion;
    /// Riding-licence level read from "MotoCarnet".
    int32_t MotoCarnet = 0;

    static constexpr float kFadeLimit = 0.6f;
    static constexpr float kReturnHold = 0.2f;
    /// The garage button's cover shows this long before the garage view replaces the plaza (s).
    static constexpr float kGarageDelay = 0.1f;

    /// Garage back button: fade, then back to the main view. The argument is ignored.
    void BotonMotoBack(const std::string& ignored);
    /// Garage button: fade, then the garage view. The argument is ignored.
    void BotonGarage(const std::string& ignored);
    /// The garage view shows (its camera is on).
    bool garageView() const;

    void Awake() override;
    void Update() override;

private:
    void ShowGarage(bool garage);
    bool garageRequested_ = false;
    float garageTime_ = 0.0f;
};

}  // namespace kickstand
