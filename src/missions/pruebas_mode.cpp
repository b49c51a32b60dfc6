/*
 * Stores the chosen mode when a button operation switches it, then again from Update after a short
 * delay.
 */
#include "missions/pruebas_mode.h"

#include "engine/core/time.h"
#include "progress/saved_prefs.h"

namespace kickstand {

void PonerPubliEnPruebas::Awake() {
    Pruebas = SavedPrefs::GetInt(kPruebasKey, 0);
    RegisterOperation("pruebas", [this](const std::string&) { pruebas(); });
    RegisterOperation("FreeMode", [this](const std::string&) { FreeMode(); });
}

void PonerPubliEnPruebas::pruebas() {
    Pruebas = 1;
    SavedPrefs::SetInt(kPruebasKey, 1);
    StartGuardar = 1;
}

void PonerPubliEnPruebas::FreeMode() {
    Pruebas = 0;
    SavedPrefs::SetInt(kPruebasKey, 0);
    StartGuardar = 1;
}

void PonerPubliEnPruebas::Update() {
    // A second switch does not restart the clock: with FreeMode 0.05 s after pruebas, the write
    // still falls due 0.1 s after the first and stores 0.
    if (StartGuardar == 1) tiempoguardar += ks::Time::deltaTime();
    if (tiempoguardar >= 0.1f) {
        SavedPrefs::SetInt(kPruebasKey, Pruebas);
        tiempoguardar = 0.0f;
        StartGuardar = 0;
    }
}

}  // namespace kickstand
