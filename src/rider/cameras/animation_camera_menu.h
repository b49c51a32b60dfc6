#pragma once
// The menu's intro: a button starts the camera flight, and 2.25 seconds later the menu buttons and
// the scenery behind them appear. Runs once per scene: idle, requested, playing.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/anim/animation.h"
#include "engine/anim/animation_clip.h"
#include "engine/core/behaviour.h"

namespace kickstand {

class AnimationCameraMenu : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "AnimationCameraMenu"; }

    /// The object the flight animates; it gets the clip player at creation.
    ks::Handle<ks::GameObject> objetoParaAnimar;
    /// The flight, registered as "CamaraMov".
    std::shared_ptr<const ks::AnimationClip> CamaraMov;
    /// The clip player added to objetoParaAnimar.
    ks::Handle<ks::Animation> animacionCamara;
    /// 0 idle, 1 requested, 2 playing.
    int32_t Ani1 = 0;
    /// Seconds since the request (scaled frame time).
    float time = 0.0f;
    /// 1 once the flight was requested.
    int32_t AniBoton = 0;
    /// The start button, hidden once the flight begins.
    ks::Handle<ks::GameObject> BotonPantalla;
    /// Shown when the flight is over.
    ks::Handle<ks::GameObject> Boton1, Boton2, Boton3, Boton4, City, Cono, Moto;
    /// Set by BotonSchoolDown; nothing reads it.
    int32_t BotonSchool = 0;

    /// Seconds from the request to the reveal.
    static constexpr float kRevealDelay = 2.25f;

    /// Button operation: requests the flight. The argument is ignored.
    void StartAni1(const std::string& ignored);
    /// Button operation: marks the school button pressed. The argument is ignored.
    void BotonSchoolDown(const std::string& ignored);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void ShowRevealed(bool shown);
};

}  // namespace kickstand
