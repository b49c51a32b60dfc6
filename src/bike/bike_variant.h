#pragma once
// What tells the two bike set-ups of a level apart, and the values each publishes process-wide.

#include <string_view>

namespace kickstand {

/// The values a bike publishes for the rider, sounds, speedometer and skid marks. Each bike class
/// owns one set; nothing resets them (not a restart, not a scene change).
struct PublishedBikeValues {
    /// km/h with one decimal, never negative.
    float bikeSpeed = 0.0f;
    /// rev/min; negative while the rear wheel turns backwards.
    float EngineRPM = 0.0f;
    /// Reverse gear engaged.
    bool isReverseOn = false;
};

/// The differences between the first and the second bike set-up.
struct BikeVariant {
    /// The type name in logs and scene dumps.
    std::string_view typeName;
    /// The scene object that carries this set-up's control hub.
    std::string_view hubObject;
    /// The second set-up draws its speed, gear, ESP and reverse read-out in the GUI pass.
    bool drawsReadout = false;
    /// The second set-up softens its front spring after each front-brake application.
    bool softensFrontAfterBraking = false;
};

inline constexpr BikeVariant kFirstBike{"MyBike", "gameScenario", false, false};
inline constexpr BikeVariant kSecondBike{"MyBike1", "gameScenario1", true, true};

}  // namespace kickstand
