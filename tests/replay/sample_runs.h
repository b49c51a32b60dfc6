/*
 * Builds a run record from plain arithmetic, with no world, hub or bike, at whatever length the
 * caller asks for. One loop appends an input and a pose for each tick, so the two tracks stay
 * equally long. The same tick count and seed give the same record.
 */
#pragma once
// Made-up runs for the file tests: a bike rolling down the z axis with its wheels spinning, inputs
// that change every few ticks, so every section of a file has content.

#include <cstdint>

#include "replay/run_record.h"
#include "replay/tuning_digest.h"

namespace kickstand::test {

inline RunRecord SampleRun(std::size_t ticks, std::uint32_t seed = 7) {
    RunRecord run;
    run.header.gameVersion = std::string(kGameVersion);
    run.header.missionId = "12";
    run.header.bikeIndex = 2;
    run.header.tuningDigest = 0x1234567890abcdefull;
    run.header.startPosition = {1.5f, 0.9f, -11.0f};
    run.header.startRotation = ks::Quaternion::Euler(0.0f, 30.0f, 0.0f);
    run.header.runTime = 41.25f;
    run.header.passed = true;
    // Integer division: 450 ticks put the start line at tick 45, fewer than 10 put it at tick 0.
    run.header.startLineTick = static_cast<std::uint32_t>(ticks / 10);
    std::uint32_t state = seed;
    // Each draw depends on the ones before it, so adding or reordering a draw below changes the
    // inputs that follow.
    auto next = [&] { return (state = state * 1664525u + 1013904223u) >> 8; };
    TickInputs in;
    for (std::size_t t = 0; t < ticks; ++t) {
        if (t % 9 == 0) {
            in.Vertical = static_cast<float>(next() % 200) / 100.0f - 1.0f;
            in.Horizontal = static_cast<float>(next() % 2001) / 1000.0f - 1.0f;
            in.VerticalMassShift = static_cast<float>(next() % 21) / 10.0f - 1.0f;
            in.ESPMode = next() % 2;
            in.rearBrakeOn = next() % 5 == 0;
            // Stays set for nine ticks, 0 to 8 and then 900 to 908, because the inputs hold until
            // the next draw.
            in.restartBike = t % 900 == 0;
        }
        run.inputs.push_back(in);
        const float s = static_cast<float>(t) * 0.02f;
        PoseSample p;
        StorePosition(p, kRootPosition, {1.5f + 0.3f * std::sin(s), 0.9f, -11.0f + 25.0f * s});
        StoreRotation(p, kRootAngles,
                      ks::Quaternion::Euler(2.0f * std::sin(s), 30.0f + s, 10.0f * std::cos(s)));
        StorePosition(p, kFrontWheelPosition, {0.0f, -0.45f + 0.02f * std::sin(3.0f * s), 0.7f});
        StoreRotation(p, kFrontWheelAngles,
                      ks::Quaternion::Euler(std::fmod(2800.0f * s, 360.0f), 5.0f, 0.0f));
        StorePosition(p, kRearWheelPosition, {0.0f, -0.45f, -0.7f});
        // The spin wraps at a full turn: tick 7 is 0.14 s, 392 degrees, stored from 32.
        StoreRotation(p, kRearWheelAngles, ks::Quaternion::Euler(std::fmod(2800.0f * s, 360.0f), 0.0f, 0.0f));
        run.poses.push_back(p);
    }
    return run;
}

}  // namespace kickstand::test
