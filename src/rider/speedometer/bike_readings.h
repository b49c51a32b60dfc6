#pragma once
// Which bike an instrument set follows: the bike's scene object, the type name of its component
// and the class whose process-wide values it reads.

#include <string_view>

namespace kickstand {

// Stand-ins for the bike classes' published values until the bike lands.
struct MyBikeValues {
    static inline float bikeSpeed = 0.0f;
    static inline float EngineRPM = 0.0f;
};
struct MyBike1Values {
    static inline float bikeSpeed = 0.0f;
    static inline float EngineRPM = 0.0f;
};

/// The main bike set-up.
struct MainBikeReadings {
    using Bike = MyBikeValues;
    static constexpr std::string_view kSpeedometer = "MySpeedometer";
    static constexpr std::string_view kBikeObject = "rigid_bike";
    static constexpr std::string_view kBikeComponent = "MyBike";
};

/// The second bike set-up.
struct SecondBikeReadings {
    using Bike = MyBike1Values;
    static constexpr std::string_view kSpeedometer = "MySpeedometer1";
    static constexpr std::string_view kBikeObject = "rigid_bike1";
    static constexpr std::string_view kBikeComponent = "MyBike1";
};

}  // namespace kickstand
