#pragma once
// Where things stand in the MissionLab: a coastal flat at y = 3 around the world positions that the
// game's stop zones and T3's finish lift are fixed at, a low pad at the full-restart point (0, 1, −11)
// joined to the flat by a causeway, and the lanes of the missions kept clear of each other's triggers.

#include "engine/core/vector3.h"

namespace kickstand::lab {

/// Height of the flat's surface (m).
inline constexpr float kFlatTop = 3.0f;
/// The flat's extent (world x and z, m).
inline constexpr float kFlatXMin = 430.0f, kFlatXMax = 725.0f;
inline constexpr float kFlatZMin = 420.0f, kFlatZMax = 700.0f;

/// Where the bike's root starts, facing +z down mission 1's lane (and where Retry puts it back).
inline constexpr ks::Vector3 kBikeStart{480.0f, kFlatTop + 1.0f, 448.0f};

/// Mission 1: a straight from its line to its finish along +z.
inline constexpr ks::Vector3 kLine1{480.0f, kFlatTop, 470.0f};
inline constexpr ks::Vector3 kFinish1{480.0f, kFlatTop, 610.0f};

/// Missions 6 and 15 ride south (−z) from their lines to their stop zones.
inline constexpr ks::Vector3 kLine6{607.8639f, kFlatTop, 668.0f};
inline constexpr ks::Vector3 kLine15{540.6524f, kFlatTop, 684.0f};
/// Mission 15's block stands just past its zone, stopping a bike that overshoots.
inline constexpr ks::Vector3 kBlock15{540.6524f, kFlatTop, 597.5f};

/// T3 starts eastwards (+x) along the south of the flat and ends westwards into its lift's finish.
inline constexpr ks::Vector3 kLineT3{604.0f, kFlatTop, 445.0f};

/// The cone slalom runs north along x ≈ 520; the sections overlap around (570, 500); crates wait at
/// (566, 566).
inline constexpr ks::Vector3 kFirstCone{520.0f, kFlatTop, 470.0f};
inline constexpr float kConeSpacing = 10.0f;
inline constexpr int kConeCount = 9;
inline constexpr ks::Vector3 kSectionA{560.0f, kFlatTop, 490.0f};
inline constexpr ks::Vector3 kSectionB{580.0f, kFlatTop, 510.0f};
inline constexpr float kSectionSize = 30.0f;
inline constexpr ks::Vector3 kCrates{566.0f, kFlatTop, 566.0f};

}  // namespace kickstand::lab
