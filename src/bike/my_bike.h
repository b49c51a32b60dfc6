#pragma once
// The two bike set-ups a level can hold: MyBike reads the hub on "gameScenario", MyBike1 the one on
// "gameScenario1" and draws its own read-out. Each class owns its published values, so readers write
// MyBike::bikeSpeed or MyBike1::bikeSpeed without a reference to the bike.

#include "bike/bike_component.h"

namespace kickstand {

template <const BikeVariant& Kind>
class MyBikeOf final : public BikeComponent {
public:
    MyBikeOf() : BikeComponent(Kind, published) {}

    static inline PublishedBikeValues published{};
    /// km/h with one decimal, never negative.
    static inline float& bikeSpeed = published.bikeSpeed;
    /// rev/min.
    static inline float& EngineRPM = published.EngineRPM;
    static inline bool& isReverseOn = published.isReverseOn;
};

using MyBike = MyBikeOf<kFirstBike>;
using MyBike1 = MyBikeOf<kSecondBike>;

}  // namespace kickstand
