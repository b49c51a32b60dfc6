/*
 * Follows the recording as it grows and announces each split the bike reaches. Begin loads the
 * distances and the best run's times, Update feeds new poses to the route progress, and Announce
 * records the split and writes the label. The size of passed_ doubles as the index of the next
 * split.
 */
#include "scenes/level/level_replay_splits.h"

#include <cmath>

#include "engine/core/number_format.h"
#include "engine/core/time.h"

namespace kickstand {

void LevelSplits::Begin(const AutopilotRoute& route, std::vector<float> distances,
                        std::vector<std::optional<float>> best, bool gates) {
    progress_.emplace(route);
    distances_ = std::move(distances);
    best_ = std::move(best);
    // Pads missing best times with empty ones, so best_[k] is valid for every split.
    best_.resize(distances_.size());
    passed_.clear();
    passed_.reserve(distances_.size());
    gates_ = gates;
    seen_ = recorder ? recorder->record().header.startLineTick : 0;
}

void LevelSplits::Stop() {
    progress_.reset();
    passed_.clear();
    showFor_ = 0.0f;
    if (label) label->text = " ";
}

void LevelSplits::Update() {
    if (showFor_ > 0.0f) {
        showFor_ -= ks::Time::deltaTime();
        if (showFor_ <= 0.0f && label) label->text = " ";
    }
    if (!progress_ || !recorder) return;
    const RunRecord& run = recorder->record();
    // Several physics ticks may have been recorded since the last frame, so each unread pose is
    // taken in turn.
    for (; seen_ < run.poses.size() && passed_.size() < distances_.size(); ++seen_) {
        const float at = progress_->Advance(PositionAt(run.poses[seen_], kRootPosition));
        while (passed_.size() < distances_.size() && at >= distances_[passed_.size()])
            Announce(passed_.size(),
                     static_cast<float>(seen_ + 1 - run.header.startLineTick) * run.header.physicsStep);
    }
}

void LevelSplits::Announce(std::size_t k, float time) {
    // Added before the label is checked: Update's loop ends only because passed_ grows.
    Split& split = passed_.emplace_back();
    split.time = time;
    if (best_[k]) split.difference = time - *best_[k];
    if (!label) return;
    std::string text = gates_ ? "C" + std::to_string(k) : std::to_string(25 * (k + 1)) + " %";
    text += "   " + ks::FormatF(time);
    if (split.difference) {
        const float d = *split.difference;
        // The sign is written apart from the size, so 41.5 s against 42 s gives "-" and then 0.5;
        // an exact tie has no sign and takes the ahead colour.
        text += std::string("   ") + (d > 0.0f ? "+" : d < 0.0f ? "-" : "") + ks::FormatF(std::fabs(d));
        label->color = d <= 0.0f ? kAheadColour : kBehindColour;
    } else {
        label->color = ks::Color::white();
    }
    label->text = std::move(text);
    showFor_ = kSplitShowSeconds;
}

}  // namespace kickstand
