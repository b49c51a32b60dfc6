#pragma once
// The run recorder: while a run is recorded, every physics tick it keeps the control-hub values the
// tick reads and the ridden bike's pose after it (root in the world, visible wheels relative to the
// root). The buffer is reserved when the run begins, for the mission's loosest time plus a margin,
// and grows in chunks of 30 s if a run outlasts it, so a tick allocates nothing.
//
// Order matters: its object must be created before the bike's (as the scene builds it, ahead of
// the bike set-up), so its physics tick runs first and sees what the bike will read.

#include <cstdint>
#include <string>

#include "bike/bike_component.h"
#include "bike/control_hub.h"
#include "engine/core/behaviour.h"
#include "engine/physics/rigidbody.h"
#include "replay/run_record.h"

namespace kickstand {

struct RunStart {
    std::string missionId;
    std::int32_t bikeIndex = 0;
    std::uint64_t tuningDigest = 0;
    /// The longest the run should take (s): the mission's loosest time to beat.
    float expectedSeconds = 120.0f;
};

class RunRecorder final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "RunRecorder"; }

    /// The hub the bike reads and the ridden bike; the scene wires them.
    ks::Handle<controlHub> hub;
    ks::Handle<BikeComponent> bike;

    /// Ticks recorded beyond the expected time before the first chunk is added (s).
    static constexpr float kMarginSeconds = 30.0f;
    /// How much a full buffer grows by (s of ticks).
    static constexpr float kChunkSeconds = 30.0f;

    /// Starts a new recording from the next physics tick, dropping any earlier one (a restart
    /// mid-run begins again); the start pose is the bike's now. False, with a log line, without a
    /// hub or bike.
    bool Begin(const RunStart& start);
    /// The bike crossed the starting line at the tick now beginning (the run's timing starts here).
    void MarkStartLine();
    /// The run was judged: the header takes the time and verdict, and recording goes on for
    /// `tailSeconds` more ticks, then stops.
    void Judge(float runTime, bool passed, float tailSeconds = 2.0f);
    /// Stops at once (the player left the run).
    void End();

    bool recording() const { return recording_; }
    /// The recording so far (or the last one, once stopped).
    const RunRecord& record() const { return record_; }
    /// Ticks the buffer holds before it must grow.
    std::size_t reservedTicks() const { return record_.inputs.capacity(); }

    void FixedUpdate() override;
    void Update() override;

private:
    void CapturePose();
    void MakeRoomForOneMore();

    RunRecord record_;
    ks::Handle<ks::Rigidbody> body_;
    ks::Handle<ks::GameObject> frontWheel_;
    ks::Handle<ks::GameObject> rearWheel_;
    bool recording_ = false;
    /// The last tick's inputs are in, its pose is not yet.
    bool posePending_ = false;
    /// Stop once this many ticks are in (after a judgement); 0: no stop set.
    std::size_t stopAtTicks_ = 0;
};

}  // namespace kickstand
