#pragma once
// What sets the 16 numbered finishes apart: the stop-zone members bob their trigger object between two
// world positions (constants of the game's level, where those finishes stand), the block members can
// show a block object for the rest of the scene.

#include <optional>
#include <string_view>

#include "engine/core/vector3.h"

namespace kickstand::missions {

struct StopZone {
    /// Where the trigger object waits, out of the bike's reach (world, m).
    ks::Vector3 high;
    /// Where it drops onto a bike standing in the zone (world, m).
    ks::Vector3 low;
};

struct FinishVariant {
    /// Stop-zone members judge only a bike standing almost still (`Meta4`–`6`, `14`, `15`).
    std::optional<StopZone> stopZone;
    /// Block members' operation (`ActivarBlock`, `ActivarBlock15`, `ActivarBlock16`); empty otherwise.
    std::string_view blockOperation;
};

constexpr FinishVariant FinishVariantOf(int component) {
    constexpr StopZone kHill{{238.6407f, 55.0f, -213.9855f}, {238.6407f, 48.3f, -213.9855f}};
    switch (component) {
        case 4:
            return {kHill, {}};
        case 5:
            return {StopZone{{303.65f, 45.0f, -900.9637f}, {303.65f, 38.23f, -900.9637f}}, {}};
        case 6:
            return {StopZone{{607.8639f, 15.0f, 582.5411f}, {607.8639f, 5.390015f, 582.5411f}}, {}};
        case 14:
            return {kHill, "ActivarBlock"};
        case 15:
            return {StopZone{{540.6524f, 15.0f, 606.7799f}, {540.6524f, 5.210014f, 606.7799f}},
                    "ActivarBlock15"};
        case 16:
            return {std::nullopt, "ActivarBlock16"};
        default:
            return {};
    }
}

/// Seconds of the bobbing cycle: high below the first, low above the second, restart above the third.
inline constexpr float kBobHighUntil = 0.1f;
inline constexpr float kBobLowFrom = 0.2f;
inline constexpr float kBobCycle = 0.3f;
/// A stop zone judges a bike below this `Speed` (velocity length × 100, so 0.1 m/s).
inline constexpr float kStandingSpeed = 10.0f;
/// Seconds after a pass before the finish's coin label follows the wallet.
inline constexpr float kCoinLabelDelay = 0.1f;

}  // namespace kickstand::missions
