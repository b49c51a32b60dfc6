#pragma once
// Where each mission puts the bikes when the level opens: world positions of the level's terrain and
// rotations about the vertical axis. An all-zero rotation is the zero quaternion, which a transform
// reads as the identity (heading 0).

#include <array>

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"
#include "missions/level_missions.h"

namespace kickstand {

struct StartPose {
    ks::Vector3 position;
    ks::Quaternion rotation;
};

/// `Prueba1` ... `Prueba16`, `PruebaT1` ... `PruebaT9` with `Prueba1_` ... `PruebaT9_`, launcher order.
inline constexpr std::array<StartPose, kLevelMissionCount> kStartPoses{{
    {{238.0f, 46.0f, -430.0f}, {0, 0, 0, 0}},
    {{-420.0f, 46.0f, -488.0f}, {0, -0.5372996f, 0, 0.8433914f}},
    {{483.0f, 3.0f, 553.0f}, {0, 0.3826834f, 0, 0.9238795f}},
    {{238.0f, 46.0f, -430.0f}, {0, 0, 0, 0}},
    {{239.0f, 37.0f, -750.0f}, {0, 0, 0, 0}},
    {{536.0f, 3.0f, 603.0f}, {0, 0.9099613f, 0, -0.4146932f}},
    {{-302.51f, 46.0f, -330.81f}, {0, 0.2766942f, 0, 0.960958f}},
    {{238.62f, 46.0f, 0.0f}, {0, 0, 0, 0}},
    {{436.4126f, 46.0f, -400.4286f}, {0, 0.9278428f, 0, 0.3729716f}},
    {{238.6f, 46.0f, -481.0f}, {0, 1, 0, 0}},
    {{238.6f, 46.0f, -481.0f}, {0, 1, 0, 0}},
    {{238.6f, 46.0f, -409.0f}, {0, 0, 0, 0}},
    {{238.6f, 46.0f, -409.0f}, {0, 0, 0, 0}},
    {{238.0f, 46.0f, -430.0f}, {0, 0, 0, 0}},
    {{238.0f, 46.0f, -430.0f}, {0, 0, 0, 0}},
    {{238.0f, 46.0f, -430.0f}, {0, 0, 0, 0}},
    {{-452.9424f, 46.0f, -471.8405f}, {0, 0.8562085f, 0, 0.5166305f}},
    {{273.0f, 46.0f, -194.0f}, {0, -0.7071068f, 0, 0.7071068f}},
    {{655.0f, 46.0f, -162.0f}, {0, 0, 0, 0}},
    {{1278.402f, 14.5f, 1197.25f}, {0, -0.1736482f, 0, 0.9848079f}},
    {{118.0f, 46.0f, -648.0f}, {0, 0, 0, 0}},
    {{-8.0f, 46.0f, -207.0f}, {0, 1, 0, 0}},
    {{-307.0f, 51.0f, 918.0f}, {0, 0.2164396f, 0, 0.976296f}},
    {{238.5f, 46.0f, -218.0f}, {0, 0, 0, 0}},
    {{-630.5435f, 120.2f, -573.8728f}, {0, 0.9939877f, 0, 0.1094914f}},
}};

/// Where the bikes stand when no mission is chosen: the full-restart point, facing +z.
inline constexpr ks::Vector3 kLevelRestPoint{0.0f, 1.1f, -11.0f};

}  // namespace kickstand
