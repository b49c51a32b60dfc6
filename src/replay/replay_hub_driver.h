#pragma once
// Drives the control hub from a recorded input track instead of the player's controls: at every
// physics tick it writes the values that tick read when the run was ridden, and in the frame tick
// it shows the next tick's values as the keyboard would have (for the rider and the dials). While it
// plays, the hub's keyboard controls are switched off; they come back when the track ends or stops.
//
// Like the recorder, it must be added before the bike (and before a recorder of the replayed ride),
// so that every tick it writes first, the recorder reads, then the bike rides.

#include <cstddef>
#include <memory>
#include <vector>

#include "bike/control_hub.h"
#include "engine/core/behaviour.h"
#include "replay/run_record.h"

namespace kickstand {

class ReplayHubDriver final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ReplayHubDriver"; }

    /// The hub to drive; the scene wires it.
    ks::Handle<controlHub> hub;

    /// Plays this track from its first tick at the next physics tick.
    void Play(std::vector<TickInputs> inputs);
    /// Hands the controls back.
    void Stop();

    bool playing() const { return playing_; }
    /// Ticks fed so far.
    std::size_t ticksPlayed() const { return next_; }
    /// The whole track has been fed.
    bool finished() const { return !inputs_.empty() && next_ >= inputs_.size(); }

    void FixedUpdate() override;
    void Update() override;

private:
    void Write(const TickInputs& in);
    void SetPlayerControls(bool on);

    std::vector<TickInputs> inputs_;
    std::size_t next_ = 0;
    bool playing_ = false;
};

}  // namespace kickstand
