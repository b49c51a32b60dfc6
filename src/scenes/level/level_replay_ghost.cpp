/*
 * Plays a recorded run back on the ghost bike, one stored pose per physics tick. Follow supplies
 * the run, Begin puts the cursor at that run's own line crossing, FixedUpdate moves the cursor on
 * and Update draws the pose it reached. Ticks and frames are not in step, so the two meet only in
 * shown_ and ticked_, and a frame may repeat a pose or skip some.
 */
#include "scenes/level/level_replay_ghost.h"

#include "engine/core/game_object.h"
#include "progress/saved_prefs.h"

namespace kickstand {

bool GhostsShown() {
    return SavedPrefs::GetInt(kGhostsKey, 1) != 0;
}

void LevelGhost::Follow(RunRecord best) {
    best_ = std::move(best);
    Stop();
}

void LevelGhost::Begin() {
    if (!best_ || !ghost.root || best_->poses.empty()) return;
    riding_ = true;
    ticked_ = false;
    next_ = best_->header.startLineTick;
    shown_ = next_;
}

void LevelGhost::Stop() {
    riding_ = false;
    if (ghost.root) ghost.root->SetActive(false);
}

void LevelGhost::FixedUpdate() {
    if (!riding_) return;
    if (next_ >= best_->poses.size()) {
        Stop();
        return;
    }
    // shown_ stays one behind next_, so it is still a valid index when next_ reaches the end; the
    // tick after that hides the ghost.
    shown_ = next_++;
    ticked_ = true;
}

void LevelGhost::Update() {
    // Shown from the first tick past the line, when the bike has a pose there too.
    if (!riding_ || !ticked_) return;
    Show(best_->poses[shown_]);
    if (!ghost.root->activeSelf()) ghost.root->SetActive(true);
}

void LevelGhost::Show(const PoseSample& pose) {
    ks::Transform& root = ghost.root->transform();
    root.SetPositionAndRotation(PositionAt(pose, kRootPosition), RotationAt(pose, kRootAngles));
    // The wheels are kept relative to the root, whatever their parents.
    const auto place = [&](ks::GameObject* wheel, int first) {
        if (!wheel) return;
        wheel->transform().SetPositionAndRotation(root.TransformPoint(PositionAt(pose, first)),
                                                  root.rotation() * RotationAt(pose, first + 3));
    };
    place(ghost.frontWheel.get(), kFrontWheelPosition);
    place(ghost.rearWheel.get(), kRearWheelPosition);
    if (GhostBikeRider* rider = ghost.rider.get()) rider->Pose(*best_, shown_);
}

}  // namespace kickstand
