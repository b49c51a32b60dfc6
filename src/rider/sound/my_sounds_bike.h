#pragma once
// The engine-sound family: MySounds_Bike listens to MyBike; MySounds_Bike1 and MySounds_Bike2
// (identical) listen to MyBike1 and play the whole engine.

#include "bike/my_bike.h"
#include "rider/sound/bike_engine_sound.h"

namespace kickstand {

template <class Bike, const EngineSoundVariant& Kind>
class MySoundsBikeOf final : public BikeEngineSound {
public:
    MySoundsBikeOf() : BikeEngineSound(Kind, Bike::published) {}

protected:
    ks::Handle<BikeComponent> FindBike() const override { return GetComponent<Bike>(); }
};

using MySounds_Bike = MySoundsBikeOf<MyBike, kSoundsFirstBike>;
using MySounds_Bike1 = MySoundsBikeOf<MyBike1, kSoundsSecondBike>;
using MySounds_Bike2 = MySoundsBikeOf<MyBike1, kSoundsSecondBikeToo>;

}  // namespace kickstand
