/*
 * Feeds a recorded track into the control hub, with next_ as the cursor that FixedUpdate and
 * Update share. FixedUpdate writes an entry and advances; Update writes the entry the cursor has
 * reached without advancing, so a frame never uses up a tick.
 */
#include "replay/replay_hub_driver.h"

#include "bike/keyboard_controls.h"

namespace kickstand {

void ReplayHubDriver::Play(std::vector<TickInputs> inputs) {
    inputs_ = std::move(inputs);
    next_ = 0;
    playing_ = !inputs_.empty();
    if (playing_) SetPlayerControls(false);
}

void ReplayHubDriver::Stop() {
    if (playing_) SetPlayerControls(true);
    playing_ = false;
}

void ReplayHubDriver::FixedUpdate() {
    if (!playing_) return;
    // The end is noticed one tick after the last entry: with 3 entries, the fourth call stops and
    // writes nothing.
    if (next_ >= inputs_.size()) {
        Stop();
        return;
    }
    Write(inputs_[next_++]);
}

void ReplayHubDriver::Update() {
    if (playing_ && next_ < inputs_.size()) Write(inputs_[next_]);
}

void ReplayHubDriver::Write(const TickInputs& in) {
    controlHub* h = hub.get();
    if (!h) return;
    h->Vertical = in.Vertical;
    h->Horizontal = in.Horizontal;
    h->VerticalMassShift = in.VerticalMassShift;
    h->HorizontalMassShift = in.HorizontalMassShift;
    h->ESPMode = in.ESPMode;
    h->rearBrakeOn = in.rearBrakeOn;
    h->reverse = in.reverse;
    h->restartBike = in.restartBike;
    h->fullRestartBike = in.fullRestartBike;
}

void ReplayHubDriver::SetPlayerControls(bool on) {
    controlHub* h = hub.get();
    if (!h) return;
    for (keyboardControls* k : h->gameObject().GetComponents<keyboardControls>()) k->SetEnabled(on);
}

}  // namespace kickstand
