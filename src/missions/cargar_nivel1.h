#pragma once
// The level's set-up: reads the load flags once at creation, puts the four bikes at the chosen
// mission's start pose, and keeps exactly the chosen mission's interface and track shown.
//
// The choice is exclusive: when the store holds several 1s (saved by an older menu), the mission whose
// pose wins (the last in launcher order) is the only one kept; the others read as 0. The show/hide is
// applied at the end of the creation hook too, so the tracks of unchosen missions never wake: a stop
// zone or a finish of another course cannot judge on the level's first tick.

#include <array>
#include <optional>

#include "engine/core/behaviour.h"
#include "missions/level_missions.h"

namespace kickstand {

/// One mission's part of the level.
struct LevelMissionSlot {
    /// `cargar1int` ... `cargarT9`: the load flag as read at creation.
    int cargar = 0;
    /// `Canvas1` ... `CanvasT9`: the mission's interface.
    ks::Handle<ks::GameObject> Canvas;
    /// `Pista1` ... `PistaT9`: the mission's track objects.
    ks::Handle<ks::GameObject> Pista;
};

class CargarNivel1 final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "CargarNivel1"; }

    /// Launcher order: 1 ... 16, T1 ... T9.
    std::array<LevelMissionSlot, kLevelMissionCount> missions;
    /// The four bikes, one per model.
    ks::Handle<ks::GameObject> Moto, Moto1, Moto2, Moto3;

    /// The chosen mission, empty when none is.
    std::optional<std::size_t> chosen() const { return chosen_; }

    void Awake() override;
    void Update() override;

private:
    void ApplyShown();
    std::optional<std::size_t> chosen_;
};

}  // namespace kickstand
