#pragma once
// The ridden bike's telemetry: what `--telemetry` records on every physics tick of a riding scene.

#include <string_view>

#include "engine/core/handle.h"

namespace ks {
class TelemetryRow;
class World;
}  // namespace ks

namespace kickstand {

class BikeComponent;

inline constexpr std::string_view kBikeTelemetryHeader =
    "t,x,y,z,speed_kmh,rpm,gear,crashed,roll,pitch,front_air";

/// One row: the tick's time (s), the root's world position, the bike class's published speed and
/// engine speed, the gear, crashed, the root's local roll (Euler z) and pitch (Euler x) in degrees,
/// and whether the front wheel is off the ground.
void WriteBikeTelemetryRow(ks::TelemetryRow& row, double time, const BikeComponent& bike);

/// Records this bike when the run asked for telemetry; otherwise does nothing.
void RecordBikeTelemetry(ks::World& world, ks::Handle<BikeComponent> bike);

}  // namespace kickstand
