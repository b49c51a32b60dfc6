/*
 * Keeps one flag per mission and copies the whole set to the saved prefs. Awake binds the button
 * operations, a press rewrites the array and stores it immediately, and Update stores it again
 * every tick, so a value changed through field() is saved too.
 */
#include "missions/cargar1.h"

#include <stdexcept>

#include "progress/saved_prefs.h"

namespace kickstand {

void Cargar1::Awake() {
    for (std::size_t i = 0; i < kLevelMissionCount; ++i)
        RegisterOperation("CargarNivel" + std::string(LevelMissionId(i)),
                          [this, i](const std::string&) { CargarNivel(i); });
    RegisterOperation("CargarCity", [this](const std::string&) { CargarCity(); });
}

void Cargar1::Update() {
    WriteLoadFlags();
}

int& Cargar1::field(std::string_view name) {
    for (std::size_t i = 0; i < kLevelMissionCount; ++i)
        if (LoadFlagKey(i) == name) return cargar[i];
    throw std::out_of_range("Cargar1 has no field " + std::string(name));
}

void Cargar1::CargarNivel(std::size_t mission) {
    cargar.fill(0);
    // The clear has to come first, or it would erase the new choice; at() throws on an index
    // outside the array.
    cargar.at(mission) = 1;
    WriteLoadFlags();
}

void Cargar1::CargarCity() {
    cargar.fill(0);
    WriteLoadFlags();
}

void Cargar1::WriteLoadFlags() const {
    for (std::size_t i = 0; i < kLevelMissionCount; ++i) SavedPrefs::SetInt(LoadFlagKey(i), cargar[i]);
}

}  // namespace kickstand
