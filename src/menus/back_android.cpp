/*
 * Reads the back key each frame and uses one timer for both the long hold and the second press.
 * The timer starts with the first press and keeps running after release until the window ends.
 */
#include "menus/back_android.h"

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "menus/back_key.h"

namespace kickstand {

void BackAndroid::Awake() {
    RegisterOperation("ExitApp", &BackAndroid::ExitApp);
    RegisterOperation("CerrarPanelSalir", &BackAndroid::CerrarPanelSalir);
}

void BackAndroid::ExitApp(const std::string& /*ignored*/) {
    world().Quit();
    ks::Log::Info("AppCerrada");
}

void BackAndroid::CerrarPanelSalir(const std::string& /*ignored*/) {
    if (PanelSalir) PanelSalir->SetActive(false);
}

void BackAndroid::Update() {
    const bool held = MenuBackHeld();
    const float dt = ks::Time::deltaTime();
    if (held) {
        // The garage has its own way back; the key takes it too.
        if (menu && menu->garageView() && menu->MotosMenu != 2) menu->BotonMotoBack({});
        if (Panel1) Panel1->SetActive(true);
        for (const ks::Handle<ks::GameObject>* p : {&Panel2, &Panel3, &Panel4, &Panel5, &Panel6})
            if (*p) (*p)->SetActive(false);
        StartInt = 1;
        floatStart += dt;
    } else if (StartInt == 1) {
        floatStart += dt;
    }
    // Tested before the reset below. After a tap, a new press with 0.5 s already counted is past
    // 0.2 at once and opens the panel.
    if (floatStart > kExitHold && held && PanelSalir) PanelSalir->SetActive(true);
    if (floatStart > kWindow) {
        // If the key is still held, the next frame starts a new window.
        StartInt = 0;
        floatStart = 0.0f;
    }
}

}  // namespace kickstand
