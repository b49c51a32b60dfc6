/*
 * Moves the clocks of an object's named clips, writes the sampled poses to transforms, hands out
 * float values and fires the events passed. Play marks one state as running. Tick then binds that
 * state's track paths on first use, steps its clock, applies the pose and fires the events due.
 * Float and event handlers may call back into the player and change its list of states, so Apply
 * and FireEvents take a state's index rather than a pointer, and hold the clip by shared pointer
 * while they walk it.
 */
#include "engine/anim/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/animation_system.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ks {

// ---------------------------------------------------------------- state

void AnimationState::SetTime(float seconds) {
    // The time is not clamped here; the next Tick that plays the clip wraps or clamps it.
    if (std::isfinite(seconds)) time_ = seconds;
}

// 0.5 s into a 2 s clip reads 0.25. A clip of length 0 reads 0 instead of dividing by zero.
float AnimationState::normalizedTime() const {
    const float len = length();
    return len > 0.0f ? time_ / len : 0.0f;
}

void AnimationState::SetNormalizedTime(float share) {
    SetTime(share * length());
}

// ---------------------------------------------------------------- clips

void Animation::AddClip(std::shared_ptr<const AnimationClip> clip, std::string name) {
    if (!clip) {
        Log::Warning("Animation on \"" + this->name() + "\": no clip given for \"" + name +
                     "\"; nothing added");
        return;
    }
    AnimationState state;
    state.name_ = std::move(name);
    // Read before the next line moves the pointer away.
    state.wrapMode = clip->wrapMode;
    state.clip_ = std::move(clip);
    // Replacing overwrites the whole state: the clip is stopped at time 0 with default speed, and
    // its paths are looked up afresh at its next Tick.
    if (AnimationState* same = Find(state.name_)) {
        *same = std::move(state);
        return;
    }
    states_.push_back(std::move(state));
}

// The pointer leads into states_, so it is invalid once AddClip grows that list.
AnimationState* Animation::Find(std::string_view name) {
    for (AnimationState& s : states_)
        if (s.name_ == name) return &s;
    return nullptr;
}

AnimationState* Animation::GetState(std::string_view name) {
    return Find(name);
}

// Compares kind and subject against each stored string's two ends, so a repeated warning builds no
// new string. A pair such as "play:" and "Run" is reported once per player.
bool Animation::FirstWarning(std::string_view kind, std::string_view subject) {
    for (const std::string& w : warned_)
        if (w.size() == kind.size() + subject.size() && w.starts_with(kind) && w.ends_with(subject))
            return false;
    warned_.push_back(std::string(kind) + std::string(subject));
    return true;
}

bool Animation::Play(std::string_view name) {
    AnimationState* target = Find(name);
    if (!target) {
        if (FirstWarning("play:", name))
            Log::Warning("Animation on \"" + this->name() + "\": no clip named \"" + std::string(name) +
                         "\" to play");
        return false;
    }
    // The other clips are rewound without being sampled, so the parts they moved stay where they
    // are until something else writes them.
    for (AnimationState& s : states_) {
        if (&s == target) continue;
        s.playing_ = false;
        s.time_ = 0.0f;
    }
    // A clip with negative speed starts at its end: at speed -1 a 2 s clip starts at 2.
    if (!target->playing_) {
        target->time_ = target->speed < 0.0f ? target->length() : 0.0f;
        target->fromStart_ = true;
        target->playing_ = true;
    }
    return true;
}

bool Animation::Play() {
    if (states_.empty()) {
        if (FirstWarning("play:", "")) Log::Warning("Animation on \"" + name() + "\": no clip to play");
        return false;
    }
    return Play(states_.front().name_);
}

void Animation::Stop() {
    for (AnimationState& s : states_) {
        s.playing_ = false;
        s.time_ = 0.0f;
    }
}

void Animation::Stop(std::string_view name) {
    if (AnimationState* s = Find(name)) {
        s->playing_ = false;
        s->time_ = 0.0f;
    }
}

// Marks the events at time 0 as due again, and leaves a stopped clip stopped.
void Animation::Rewind(std::string_view name) {
    if (AnimationState* s = Find(name)) {
        s->time_ = 0.0f;
        s->fromStart_ = true;
    }
}

bool Animation::isPlaying() const {
    for (const AnimationState& s : states_)
        if (s.playing_) return true;
    return false;
}

bool Animation::IsPlaying(std::string_view name) const {
    for (const AnimationState& s : states_)
        if (s.name_ == name) return s.playing_;
    return false;
}

void Animation::OnEnable() {
    world().System<AnimationSystem>().Add(*this);
}

void Animation::OnDisable() {
    if (AnimationSystem* system = world().FindSystem<AnimationSystem>()) system->Remove(*this);
}

// ---------------------------------------------------------------- playing

void Animation::Bind(AnimationState& state) {
    // Set even when a path is not found, so the search is not repeated each frame. A missing
    // object still takes a null slot, which keeps targets_ index for index with the clip's tracks.
    state.bound_ = true;
    state.targets_.clear();
    for (const TransformTrack& track : state.clip_->transforms) {
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        if (!target && FirstWarning("path:", track.path))
            Log::Warning("Animation on \"" + name() + "\": clip \"" + state.name_ + "\" animates \"" +
                         track.path + "\", which is not below it; that track is left out");
        state.targets_.emplace_back(target);
    }
}

void Animation::Apply(std::size_t stateIndex, float time) {
    AnimationState& state = states_[stateIndex];
    // Held here: the float handler may add or replace clips, which would move or free the state's.
    const std::shared_ptr<const AnimationClip> held = state.clip_;
    const AnimationClip& clip = *held;
    // The target list can be shorter than the track list: an event handler may replace the clip
    // and play it before the new state is bound.
    for (std::size_t k = 0; k < clip.transforms.size() && k < state.targets_.size(); ++k) {
        Transform* target = state.targets_[k].get();
        if (!target) continue;
        const TransformTrack& track = clip.transforms[k];
        if (!track.position.empty())
            target->SetLocalPosition(AnimationClip::Sample(track.position, time, track.smooth));
        if (!track.rotation.empty()) target->SetLocalRotation(AnimationClip::Sample(track.rotation, time));
        if (!track.scale.empty())
            target->SetLocalScale(AnimationClip::Sample(track.scale, time, track.smooth));
    }
    for (const FloatTrack& f : clip.floats) {
        // From here on the state is reached by index: a handler that adds a clip can move the list
        // and leave the reference above dangling.
        if (stateIndex >= states_.size()) return;
        if (floatHandler_) {
            floatHandler_(f.path, f.property, f.curve.Evaluate(time));
        } else if (FirstWarning("float:", f.property)) {
            Log::Warning("Animation on \"" + name() + "\": clip \"" + states_[stateIndex].name_ +
                         "\" animates \"" + f.property +
                         "\" but nothing takes float values; set a float handler");
        }
    }
}

// The range leaves out from and includes to, so an event on a frame's edge fires once: at 0.5 it
// belongs to (0.4, 0.5] and not to (0.5, 0.6]. The events are sorted, so the first one past to
// ends the walk.
bool Animation::FireEvents(std::size_t stateIndex, float from, float to) {
    // Held here: a handler may replace the clip or add clips while its events run.
    const std::shared_ptr<const AnimationClip> clip = states_[stateIndex].clip_;
    for (const AnimationEvent& e : clip->events) {
        if (e.time <= from) continue;
        if (e.time > to) break;
        if (eventHandler_) eventHandler_(e);
        if (!e.function.empty() && !gameObject().SendMessage(e.function, e.argument) && !eventHandler_ &&
            FirstWarning("event:", e.function))
            Log::Warning("Animation on \"" + name() + "\": clip \"" +
                         (stateIndex < states_.size() ? states_[stateIndex].name_ : clip->name) +
                         "\" calls \"" + e.function + "\" at " + std::to_string(e.time) +
                         " s, and no component here has that operation");
        // Checked after each event, as its handler may have replaced the clip. A handler that
        // merely stops the clip does not cut the walk short; the other events due in this range
        // still fire.
        if (destroyPending() || stateIndex >= states_.size() || states_[stateIndex].clip_ != clip)
            return false;
    }
    return true;
}

void Animation::Tick(float deltaTime) {
    if (!std::isfinite(deltaTime)) return;
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (!states_[i].playing_) continue;
        if (!states_[i].bound_) Bind(states_[i]);
        const float len = states_[i].length();
        const float prev = states_[i].time_;
        // The -1 puts events at time 0 inside the range on the first step after a start.
        float from = states_[i].fromStart_ ? -1.0f : prev;
        states_[i].fromStart_ = false;
        float now = prev + deltaTime * states_[i].speed;

        // With length 1, a step from 0.9 to 1.2 fires (0.9, 1], then restarts at 0.2 and fires
        // (-1, 0.2]. A loop of length 0 takes the clamping path below, since wrapping divides by
        // the length.
        if (states_[i].wrapMode == WrapMode::Loop && len > 0.0f) {
            // Every end passed this frame fires that loop's events; a huge step is cut short.
            for (int wraps = 0; now >= len && wraps < 1000; ++wraps) {
                if (!FireEvents(i, from, len) || !states_[i].playing_) break;
                now -= len;
                from = -1.0f;
            }
            // A clip stopped by its own event was rewound to 0; going on would overwrite that time
            // and pose the object again.
            if (i >= states_.size() || !states_[i].playing_) continue;
            // Brings back what the loop above left out of range: running backwards, -0.25 in a
            // clip of length 1 becomes 0.75.
            now = now >= len || now < 0.0f ? now - std::floor(now / len) * len : now;
            states_[i].time_ = now;
            // The pose comes before the events, so their handlers find the object where this frame
            // puts it.
            Apply(i, now);
            FireEvents(i, from, now);
            continue;
        }

        // Running backwards, a clip ends when it drops below 0. A ClampForever clip keeps ticking
        // at its end, but from and now are then equal, so its end events do not repeat.
        const bool ended = now >= len || now < 0.0f;
        now = std::clamp(now, 0.0f, len);
        states_[i].time_ = now;
        // Finished before its end events run, so an event that plays the clip again starts it afresh.
        if (ended && states_[i].wrapMode == WrapMode::Once) states_[i].playing_ = false;
        Apply(i, now);
        FireEvents(i, from, now);
    }
}

}  // namespace ks
