#pragma once
// A black cover that fades away: every frame tick its renderer shows `colorInicial` in black at
// opacity `alpha`, which falls by `velocidadFade` per second; at 0 the object destroys itself. With the
// defaults the cover fades for 10 s.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/render/material.h"

namespace kickstand {

class FadeOff final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "FadeOff"; }

    /// The cover's material (a transparent one); its colour is set every frame tick.
    std::shared_ptr<ks::Material> colorInicial;
    /// Opacity lost per second.
    float velocidadFade = 0.1f;
    /// Current opacity (0..1).
    float alpha = 1.0f;

    void Update() override;
};

}  // namespace kickstand
