/*
 * Buttons only record requests and restart the fade; Update carries them out, switching the
 * objects of both views and advancing the cover. The garage request waits in its own timer before
 * it becomes `MotosMenu` 1, while the back button sets 2 directly.
 */
#include "menus/magic_menu.h"

#include <initializer_list>

#include "engine/core/time.h"
#include "menus/fade_cover.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"

namespace kickstand {

namespace {
void SetAll(std::initializer_list<const ks::Handle<ks::GameObject>*> objects, bool active) {
    for (const ks::Handle<ks::GameObject>* o : objects)
        if (*o) (*o)->SetActive(active);
}
}  // namespace

void MagicMenu::Awake() {
    RegisterOperation("BotonMotoBack", &MagicMenu::BotonMotoBack);
    RegisterOperation("BotonGarage", &MagicMenu::BotonGarage);
    // A menu reached from a paused ride must run: its fades, reveal and back-key windows count
    // scaled time.
    ks::Time::SetTimeScale(1.0f);
    SetAll({&Moto1, &Moto2}, false);
    OffFade = AttachFadePlayer(FadeOffObj, FadeOff, "MagicMenu");
    if (CamaraGarage) CamaraGarage->SetActive(false);
    // Read once, so a level gained later counts only when the menu is created again.
    MotoCarnet = SavedPrefs::GetInt(keys::kMotoCarnet, 0);
}

void MagicMenu::BotonMotoBack(const std::string& /*ignored*/) {
    AnimationFade = 1;
    tiempo = 0.0f;
    MotosMenu = 2;
}

void MagicMenu::BotonGarage(const std::string& /*ignored*/) {
    AnimationFade = 1;
    tiempo = 0.0f;
    garageRequested_ = true;
    garageTime_ = 0.0f;
}

bool MagicMenu::garageView() const {
    return CamaraGarage && CamaraGarage->activeSelf();
}

void MagicMenu::ShowGarage(bool garage) {
    // The two lists get opposite states, so an object added to one view must be in exactly one of
    // them.
    SetAll({&Moto1, &CamaraGarage, &PanelMoto1}, garage);
    SetAll({&Moto, &MotoTimeTrial, &Edificios, &Conos, &BCity, &BSchool, &Pruebas, &BGarage, &PanelSchool,
            &CamaraPrincipal},
           !garage);
    if (Moto2) Moto2->SetActive(false);
}

void MagicMenu::Update() {
    // Nothing else asks for the garage: its button's request lands once the cover is up.
    if (garageRequested_) {
        garageTime_ += ks::Time::deltaTime();
        // The wait must stay shorter than the cover's time, or the plaza would be seen again
        // before the garage replaces it.
        if (garageTime_ >= kGarageDelay) {
            garageRequested_ = false;
            MotosMenu = 1;
        }
    }
    if (MotosMenu == 1) ShowGarage(true);
    FadeStep(FadeOffObj, OffFade, AnimationFade, tiempo, kFadeLimit);
    // Levels 3 and up unlock; at 2 or below the button is disabled, and the padlock and
    // explanation keep the state they have.
    if (MotoCarnet > 2) {
        if (EquiparMoto1) EquiparMoto1->SetEnabled(true);
        SetAll({&Candado, &Explicacion}, false);
    } else if (EquiparMoto1) {
        EquiparMoto1->SetEnabled(false);
    }
    if (MotosMenu == 2) {
        ShowGarage(false);
        tiempo2 += ks::Time::deltaTime();
    }
    // Since `tiempo2` is kept, the first return is held for 0.2 s, and from then on any request is
    // cleared in the tick that applies it. The view stays, as ShowGarage has already run.
    if (tiempo2 >= kReturnHold) MotosMenu = 0;
    // With two steps per tick the time runs double: at 0.02 s a tick it grows by 0.04, so the 0.6
    // limit is reached after about 15 ticks, or 0.3 s.
    FadeStep(FadeOffObj, OffFade, AnimationFade, tiempo, kFadeLimit);
}

}  // namespace kickstand
