#pragma once
// The menu's 3D world: a plaza at dusk with buildings, cones, a time-trial bike by its start arch and
// the display bike; to the side, the garage with bike 1 on a turntable. Two cameras: the main one
// (which flies in) and the garage's.

#include <vector>

#include "engine/core/world.h"

namespace kickstand {

struct MenuPlaza {
    ks::Handle<ks::GameObject> Edificios, Conos, MotoTimeTrial, Moto, Moto1, Moto2;
    ks::Handle<ks::GameObject> CamaraPrincipal, CamaraGarage;
    /// The plaza's warning lamps, blinking in turn.
    std::vector<ks::Handle<ks::GameObject>> warningLights;
    /// Where the camera flight starts and ends.
    ks::Vector3 flightStart, flightEnd;
    ks::Quaternion flightStartRotation, flightEndRotation;
};

MenuPlaza BuildMenuPlaza(ks::World& world);

}  // namespace kickstand
