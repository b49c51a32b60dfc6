#pragma once
// Small trigger pieces of a course. A cone (`ColisionCono`) hit by the bike's "Player" collider shows
// the collision panel and pulls the hub's throttle axis to full front braking (−0.95) until a control
// writes it again. A section (`Section1`) shows its fences while the bike's "Moto_Meta" collider is
// inside its zone.

#include "bike/control_hub.h"
#include "engine/core/behaviour.h"

namespace kickstand::missions {

/// The throttle axis a cone hit writes: the brake button's front-brake value.
inline constexpr float kConeBrake = -0.95f;

class ColisionCono final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ColisionCono"; }

    /// Shown on a hit; stays until the scene hides it.
    ks::Handle<ks::GameObject> PanelColision;

    void Start() override;
    void OnTriggerEnter(ks::Collider& other) override;

private:
    ks::Handle<controlHub> hub_;
};

class Section1 final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "Section1"; }

    /// The fences.
    ks::Handle<ks::GameObject> Vallas;
    /// 1 while the bike is inside.
    int Cerca = 0;

    void Awake() override { Cerca = 0; }
    void Update() override;
    void OnTriggerEnter(ks::Collider& other) override;
    void OnTriggerExit(ks::Collider& other) override;
};

}  // namespace kickstand::missions
