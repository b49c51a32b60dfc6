#pragma once
// The menu's mission chooser: a mission button records its mission, and the load flags reach the store
// on every frame tick (and at once on a press, so a button that also loads the level in the same frame
// hands the level the new choice).
//
// The choice is exclusive: a press clears the other 24 fields, so two presses in one menu visit leave
// only the later mission chosen, and free ride clears all 25.

#include <array>
#include <string>

#include "engine/core/behaviour.h"
#include "missions/level_missions.h"

namespace kickstand {

class Cargar1 final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "Cargar1"; }

    /// `cargar1int` ... `cargar16int`, `cargarT1` ... `cargarT9` in launcher order: 1 = chosen.
    std::array<int, kLevelMissionCount> cargar{};

    /// The field named like its load flag ("cargar5int", "cargarT4"); throws for any other name.
    int& field(std::string_view name);

    /// The button operations `CargarNivel1` ... `CargarNivel16`, `CargarNivelT1` ... `CargarNivelT9`.
    void CargarNivel(std::size_t mission);
    /// Free ride: no mission chosen.
    void CargarCity();
    /// Writes the 25 fields to their load flags.
    void WriteLoadFlags() const;

    void Awake() override;
    void Update() override;
};

}  // namespace kickstand
