#pragma once
// The menu's 3D world: a plaza at dusk with buildings, cones, a time-trial bike by its start arch and
// the display bike, and the spot where the reward chest stands. The main camera flies in; the garage's
// camera and bikes are the garage builder's.

#include <vector>

#include "engine/core/world.h"

namespace kickstand {

struct MenuPlaza {
    ks::Handle<ks::GameObject> Edificios, Conos, MotoTimeTrial, Moto, Moto2;
    ks::Handle<ks::GameObject> CamaraPrincipal;
    ks::Handle<ks::GameObject> chestSpot;
    /// The plaza's warning lamps, blinking in turn.
    std::vector<ks::Handle<ks::GameObject>> warningLights;
    /// Where the camera flight starts and ends.
    ks::Vector3 flightStart, flightEnd;
    ks::Quaternion flightStartRotation, flightEndRotation;
};

MenuPlaza BuildMenuPlaza(ks::World& world);
/// Starts the plaza's ground surfaces on worker threads, for the BuildMenuPlaza that follows.
void PrepareMenuPlaza();

}  // namespace kickstand
