#pragma once
// The two riders a level can hold: MyBikerMecanic rides "rigid_bike" with the hub on "gameScenario"
// and reads MyBike's values; MyBikerMecanic1 rides "rigid_bike1", "gameScenario1" and MyBike1.

#include "bike/my_bike.h"
#include "rider/biker_mecanic.h"

namespace kickstand {

inline constexpr RiderVariant kFirstRider{"MyBikerMecanic", "gameScenario", "rigid_bike", &MyBike::published};
inline constexpr RiderVariant kSecondRider{"MyBikerMecanic1", "gameScenario1", "rigid_bike1",
                                           &MyBike1::published};

template <const RiderVariant& Kind>
class MyBikerMecanicOf final : public BikerMecanic {
public:
    MyBikerMecanicOf() : BikerMecanic(Kind) {}
};

using MyBikerMecanic = MyBikerMecanicOf<kFirstRider>;
using MyBikerMecanic1 = MyBikerMecanicOf<kSecondRider>;

}  // namespace kickstand
