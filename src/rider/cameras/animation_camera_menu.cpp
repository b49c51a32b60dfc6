/*
 * Drives the menu intro through flags shared by the button operations and Update. StartAni1 only
 * sets them; the next Update starts the clip, hides the start button and begins summing frame time
 * until the reveal. Start must have added the clip player before a flight can play.
 */
#include "rider/cameras/animation_camera_menu.h"

#include "engine/core/log.h"
#include "engine/core/time.h"

namespace kickstand {

void AnimationCameraMenu::Awake() {
    RegisterOperation("StartAni1", &AnimationCameraMenu::StartAni1);
    RegisterOperation("BotonSchoolDown", &AnimationCameraMenu::BotonSchoolDown);
}

void AnimationCameraMenu::Start() {
    if (!objetoParaAnimar) {
        ks::Log::Warning("AnimationCameraMenu on \"" + name() +
                         "\": objetoParaAnimar is not set; no camera flight");
    } else {
        animacionCamara = objetoParaAnimar->AddComponent<ks::Animation>();
        if (CamaraMov)
            animacionCamara->AddClip(CamaraMov, "CamaraMov");
        else
            ks::Log::Warning("AnimationCameraMenu on \"" + name() +
                             "\": no CamaraMov clip; no camera flight");
    }
    // Hides the revealed objects, whatever state the scene gave them.
    ShowRevealed(false);
}

void AnimationCameraMenu::StartAni1(const std::string& /*ignored*/) {
    Ani1 = 1;
    AniBoton = 1;
}

void AnimationCameraMenu::BotonSchoolDown(const std::string& /*ignored*/) {
    BotonSchool = 1;
}

void AnimationCameraMenu::Update() {
    if (Ani1 == 1) {
        // Without its clip the flight is skipped, but the menu still appears on time.
        if (animacionCamara && CamaraMov) animacionCamara->Play("CamaraMov");
        // Moving on even without a clip keeps this block to one run per request.
        Ani1 = 2;
        if (BotonPantalla) BotonPantalla->SetActive(false);
    }
    if (Ani1 == 2 && BotonPantalla) BotonPantalla->SetActive(false);
    if (AniBoton == 1) time += ks::Time::deltaTime();
    // The clock is not reset here, so each later frame switches these objects on again and undoes
    // any hiding done elsewhere.
    if (time >= kRevealDelay) ShowRevealed(true);
}

void AnimationCameraMenu::ShowRevealed(bool shown) {
    for (const ks::Handle<ks::GameObject>& o : {Boton1, Boton2, Boton3, Boton4, City, Cono, Moto})
        if (o) o->SetActive(shown);
}

}  // namespace kickstand
