/*
 * Builds a run as two parallel lists, the inputs of each physics tick and the pose that followed.
 * FixedUpdate stores the inputs and sets posePending_; the pose is then taken by whichever comes
 * first, Update, the next FixedUpdate or End, which keeps the lists matched. Begin must succeed
 * before anything is recorded, and Judge sets the tick count at which FixedUpdate stops by itself.
 */
#include "replay/run_recorder.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "replay/tuning_digest.h"

namespace kickstand {
namespace {

// Rounds up to whole ticks and takes a negative time as zero: 0.05 s at 0.02 s a tick is 3 ticks.
std::size_t TicksFor(float seconds, float step) {
    return static_cast<std::size_t>(std::ceil(std::max(seconds, 0.0f) / step));
}

TickInputs ReadHub(const controlHub& h) {
    return {h.Vertical,    h.Horizontal, h.VerticalMassShift, h.HorizontalMassShift, h.ESPMode,
            h.rearBrakeOn, h.reverse,    h.restartBike,       h.fullRestartBike};
}

// A missing wheel leaves its six channels at zero.
void StoreRelative(PoseSample& sample, int first, const ks::Transform& root, const ks::GameObject* wheel) {
    if (!wheel) return;
    const ks::Transform& t = wheel->transform();
    StorePosition(sample, first, root.InverseTransformPoint(t.position()));
    StoreRotation(sample, first + 3, ks::Quaternion::Inverse(root.rotation()) * t.rotation());
}

}  // namespace

bool RunRecorder::Begin(const RunStart& start) {
    BikeComponent* b = bike.get();
    if (!b || !hub) {
        ks::Log::Warning("RunRecorder on \"" + std::string(gameObject().name()) +
                         "\": no hub or bike wired, the run is not recorded");
        recording_ = false;
        return false;
    }
    body_ = b->gameObject().GetComponent<ks::Rigidbody>();
    frontWheel_ = b->meshFrontWheel;
    rearWheel_ = b->meshRearWheel;
    const float step = ks::Time::fixedDeltaTime();

    record_.inputs.clear();
    record_.poses.clear();
    const std::size_t wanted = TicksFor(start.expectedSeconds + kMarginSeconds, step);
    // Clearing keeps the capacity, so a restart reuses the buffer unless this run may last longer.
    // The default 120 s plus the margin is 7500 ticks at 0.02 s.
    if (record_.inputs.capacity() < wanted) {
        record_.inputs.reserve(wanted);
        record_.poses.reserve(wanted);
    }
    RunHeader& h = record_.header;
    // Drops the previous run's time, verdict and start-line tick.
    h = {};
    h.gameVersion = kGameVersion;
    h.missionId = start.missionId;
    h.bikeIndex = start.bikeIndex;
    h.tuningDigest = start.tuningDigest;
    h.physicsStep = step;
    if (ks::Rigidbody* rb = body_.get()) {
        h.startPosition = rb->position();
        h.startRotation = rb->rotation();
    } else {
        h.startPosition = b->transform().position();
        h.startRotation = b->transform().rotation();
    }
    recording_ = true;
    posePending_ = false;
    stopAtTicks_ = 0;
    return true;
}

void RunRecorder::MarkStartLine() {
    // The count so far is the index the next tick's entry will get: after 40 ticks the mark is 40.
    if (recording_) record_.header.startLineTick = static_cast<std::uint32_t>(record_.inputs.size());
}

void RunRecorder::Judge(float runTime, bool passed, float tailSeconds) {
    record_.header.runTime = runTime;
    record_.header.passed = passed;
    // Counts on from the ticks already in: 500 ticks and a 2 s tail at 0.02 s a tick stop at 600.
    if (recording_) stopAtTicks_ = record_.inputs.size() + TicksFor(tailSeconds, record_.header.physicsStep);
}

void RunRecorder::End() {
    if (posePending_) CapturePose();
    recording_ = false;
}

void RunRecorder::FixedUpdate() {
    if (!recording_) return;
    // The pose after the previous tick, when no frame tick came between.
    if (posePending_) CapturePose();
    // Tested after the pending pose is in, so the last tick has its pose too.
    if (stopAtTicks_ != 0 && record_.inputs.size() >= stopAtTicks_) {
        recording_ = false;
        return;
    }
    const controlHub* h = hub.get();
    if (!h) {
        recording_ = false;
        return;
    }
    MakeRoomForOneMore();
    record_.inputs.push_back(ReadHub(*h));
    posePending_ = true;
}

void RunRecorder::Update() {
    if (posePending_) CapturePose();
}

void RunRecorder::CapturePose() {
    posePending_ = false;
    // Appended before the bike is looked up: if the bike is gone, a zero sample still keeps poses
    // level with inputs.
    PoseSample& sample = record_.poses.emplace_back();
    const BikeComponent* b = bike.get();
    if (!b) return;
    const ks::Transform& root = b->transform();
    if (const ks::Rigidbody* rb = body_.get()) {
        // The physics pose: the transform may show an interpolated one during the frame tick.
        StorePosition(sample, kRootPosition, rb->position());
        StoreRotation(sample, kRootAngles, rb->rotation());
    } else {
        StorePosition(sample, kRootPosition, root.position());
        StoreRotation(sample, kRootAngles, root.rotation());
    }
    StoreRelative(sample, kFrontWheelPosition, root, frontWheel_.get());
    StoreRelative(sample, kRearWheelPosition, root, rearWheel_.get());
}

void RunRecorder::MakeRoomForOneMore() {
    if (record_.inputs.size() < record_.inputs.capacity()) return;
    // Both lists grow by the same chunk, 1500 ticks at 0.02 s.
    const std::size_t more = record_.inputs.capacity() + TicksFor(kChunkSeconds, record_.header.physicsStep);
    record_.inputs.reserve(more);
    record_.poses.reserve(more);
}

}  // namespace kickstand
