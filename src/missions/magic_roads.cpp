/*
 * Keeps a button's request in a flag, which Update checks each frame to activate the road.
 */
#include "missions/magic_roads.h"

namespace kickstand {

void MagicRoads::Awake() {
    RegisterOperation("cargarPista1", &MagicRoads::cargarPista1);
}

void MagicRoads::cargarPista1(const std::string& /*ignored*/) {
    Pista1 = 1;
}

void MagicRoads::Update() {
    if (Pista1 == 1) LaPista1->SetActive(true);
}

}  // namespace kickstand
