#pragma once
// One recorded mission run as the game keeps it in memory: what the run was (mission, bike, tuning,
// start pose, physics step, judged time), the control-hub values every physics tick read, and the
// ridden bike's pose after every tick, quantised as the replay file stores it.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace kickstand {

/// The hub values one physics tick read; floats are kept bit for bit, so a re-simulation feeds the
/// bike exactly what it had.
struct TickInputs {
    float Vertical = 0.0f;
    float Horizontal = 0.0f;
    float VerticalMassShift = 0.0f;
    float HorizontalMassShift = 0.0f;
    bool ESPMode = false;
    bool rearBrakeOn = false;
    bool reverse = false;
    bool restartBike = false;
    bool fullRestartBike = false;

    bool operator==(const TickInputs&) const = default;
};

/// Where the pose values sit in a PoseSample.
enum PoseChannel : int {
    kRootPosition = 0,        // x, y, z (cm, world)
    kRootAngles = 3,          // Euler x, y, z (1/100 degree, 0…35999)
    kFrontWheelPosition = 6,  // in the root's frame (cm)
    kFrontWheelAngles = 9,    // relative to the root (1/100 degree)
    kRearWheelPosition = 12,
    kRearWheelAngles = 15,
    kPoseChannels = 18,
};

/// True for the channels that hold angles (they wrap at 360 degrees).
constexpr bool IsAngleChannel(int channel) {
    return (channel / 3) % 2 == 1;
}

/// The bike after one physics tick: root pose in the world, visible wheels relative to the root.
struct PoseSample {
    std::array<std::int32_t, kPoseChannels> v{};

    bool operator==(const PoseSample&) const = default;
};

/// Centimetres per metre and angle units per degree of a PoseSample.
inline constexpr float kPoseUnitsPerMetre = 100.0f;
inline constexpr float kPoseUnitsPerDegree = 100.0f;
inline constexpr std::int32_t kFullTurnUnits = 36000;

/// Quantises a position (m) into three channels starting at `first`.
void StorePosition(PoseSample& sample, int first, ks::Vector3 position);
/// Quantises a rotation into its Euler angles (1/100 degree) in three channels starting at `first`.
void StoreRotation(PoseSample& sample, int first, ks::Quaternion rotation);
/// The position and rotation stored at these channels, back in metres and as a quaternion.
ks::Vector3 PositionAt(const PoseSample& sample, int first);
ks::Quaternion RotationAt(const PoseSample& sample, int first);

struct RunHeader {
    /// The game build that recorded the run (informative; a re-simulation needs the same binary).
    std::string gameVersion;
    /// The mission ("1"…"25", "T1"…); names the best-run file, so letters, digits, '-' and '_' only.
    std::string missionId;
    /// The garage's bike.
    std::int32_t bikeIndex = 0;
    /// A hash of the data the ride depends on (TuningDigest); a file of another digest is refused.
    std::uint64_t tuningDigest = 0;
    /// The bike root's pose when the recording began.
    ks::Vector3 startPosition;
    ks::Quaternion startRotation = ks::Quaternion::identity();
    /// The physics step the run was ridden with (s).
    float physicsStep = 0.02f;
    /// The run's judged time (s); 0 until judged.
    float runTime = 0.0f;
    /// The judgement passed the run.
    bool passed = false;
    /// The tick at which the bike crossed the starting line (a ghost starts its poses there); 0 when
    /// the recording began on the line. A recording begins where the run's world was set up, so a
    /// re-simulation starts from the same state.
    std::uint32_t startLineTick = 0;
};

struct RunRecord {
    RunHeader header;
    /// One entry per physics tick, in order.
    std::vector<TickInputs> inputs;
    /// The pose after each tick; as many as inputs.
    std::vector<PoseSample> poses;

    std::size_t ticks() const { return inputs.size(); }
    /// Recorded time (s): ticks × physics step.
    float recordedSeconds() const { return static_cast<float>(ticks()) * header.physicsStep; }
};

}  // namespace kickstand
