#pragma once
// Which bike an instrument set follows: the bike's scene object, the type name of its component
// and the class whose process-wide values it reads.

#include <string_view>

#include "bike/my_bike.h"

namespace kickstand {

/// The main bike set-up.
struct MainBikeReadings {
    using Bike = MyBike;
    static constexpr std::string_view kSpeedometer = "MySpeedometer";
    static constexpr std::string_view kBikeObject = "rigid_bike";
    static constexpr std::string_view kBikeComponent = kFirstBike.typeName;
};

/// The second bike set-up.
struct SecondBikeReadings {
    using Bike = MyBike1;
    static constexpr std::string_view kSpeedometer = "MySpeedometer1";
    static constexpr std::string_view kBikeObject = "rigid_bike1";
    static constexpr std::string_view kBikeComponent = kSecondBike.typeName;
};

}  // namespace kickstand
