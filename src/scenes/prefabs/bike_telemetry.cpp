/*
 * Turns the state of a bike into one telemetry row and registers a callback that fills such rows
 * for the world's sink. Without a sink nothing is registered.
 */
#include "scenes/prefabs/bike_telemetry.h"

#include "bike/bike_component.h"
#include "engine/app/telemetry_sink.h"
#include "engine/core/time.h"
#include "engine/core/world.h"

namespace kickstand {

void WriteBikeTelemetryRow(ks::TelemetryRow& row, double time, const BikeComponent& bike) {
    const ks::Transform& root = bike.transform();
    const ks::Vector3 p = root.position();
    const ks::Vector3 euler = root.localEulerAngles();
    const PublishedBikeValues& published = bike.Published();
    // The order here must match kBikeTelemetryHeader column for column, eleven in all; note that
    // roll (z) is written before pitch (x).
    row.Add(time, 2)
        .Add(p.x, 4)
        .Add(p.y, 4)
        .Add(p.z, 4)
        .Add(published.bikeSpeed, 1)
        .Add(published.EngineRPM, 1)
        .Add(static_cast<long long>(bike.CurrentGear))
        .Add(bike.crashed)
        .Add(euler.z, 3)
        .Add(euler.x, 3)
        .Add(bike.IsFrontWheelInAir());
}

void RecordBikeTelemetry(ks::World& world, ks::Handle<BikeComponent> bike) {
    ks::TelemetrySink* sink = ks::TelemetrySink::Of(world);
    if (!sink) return;
    // The handle is captured by value and tested for each row, so a bike that is gone adds no
    // values. The world is captured by reference and must outlive the callback.
    sink->SetSource(kBikeTelemetryHeader, [&world, bike](ks::TelemetryRow& row) {
        // The tick being run: fixedTime is the time of the last one until the next begins.
        if (bike) WriteBikeTelemetryRow(row, world.time().fixedTime, *bike);
    });
}

}  // namespace kickstand
