#pragma once
// One signal head of a crossing: a lamp object per colour.

#include "engine/core/game_object.h"

namespace kickstand {

struct lightBox {
    ks::Handle<ks::GameObject> redLight;
    ks::Handle<ks::GameObject> yellowLight;
    ks::Handle<ks::GameObject> greenLight;
};

}  // namespace kickstand
