#pragma once
// The clip player: named clips on one object, played once or in a loop at a speed. Each frame (Tick,
// run by the animation system after Update) the playing clips advance by the frame time × their
// speed, set the keyed positions, rotations and scales, hand their float values to the float
// callback, and fire the events they passed. A clip played once fires its end events once and stops
// on its last pose.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace ks {

class Transform;

/// One clip in a player, with its own clock.
class AnimationState {
public:
    const std::string& name() const { return name_; }
    const AnimationClip& clip() const { return *clip_; }
    bool playing() const { return playing_; }

    /// Seconds into the clip.
    float time() const { return time_; }
    void SetTime(float seconds);
    /// Time as a share of the clip's length (0 at the start, 1 at the end).
    float normalizedTime() const;
    void SetNormalizedTime(float share);
    float length() const { return clip_->length(); }

    /// Multiplies the frame time (1 = as keyed; 0 holds the pose).
    float speed = 1.0f;
    WrapMode wrapMode = WrapMode::Once;

private:
    friend class Animation;
    std::string name_;
    std::shared_ptr<const AnimationClip> clip_;
    float time_ = 0.0f;
    bool playing_ = false;
    bool fromStart_ = false;  // events at time 0 are still due
    bool bound_ = false;
    std::vector<Handle<Transform>> targets_;  // one per transform track
};

class Animation final : public Component {
public:
    std::string_view typeName() const override { return "Animation"; }

    /// Adds a clip under a name (a clip of the same name is replaced); it takes the clip's wrap mode.
    void AddClip(std::shared_ptr<const AnimationClip> clip, std::string name);
    int clipCount() const { return static_cast<int>(states_.size()); }

    /// Plays the named clip and stops the others; a clip already playing goes on where it is, a stopped
    /// or finished one starts from the beginning. Unknown names are logged; false then.
    bool Play(std::string_view name);
    /// Plays the first clip added.
    bool Play();
    /// Stops every clip and rewinds it; the pose stays where it is.
    void Stop();
    void Stop(std::string_view name);
    void Rewind(std::string_view name);
    bool isPlaying() const;
    bool IsPlaying(std::string_view name) const;
    /// The state of a clip by name, or nullptr.
    AnimationState* GetState(std::string_view name);

    /// Receives the clips' float values each frame they play.
    using FloatHandler = std::function<void(std::string_view path, std::string_view property, float value)>;
    void SetFloatHandler(FloatHandler handler) { floatHandler_ = std::move(handler); }
    /// Called for every event as it fires, besides the operation it names.
    using EventHandler = std::function<void(const AnimationEvent& event)>;
    void SetEventHandler(EventHandler handler) { eventHandler_ = std::move(handler); }

    /// One frame of deltaTime scaled seconds.
    void Tick(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    AnimationState* Find(std::string_view name);
    void Bind(AnimationState& state);
    void Apply(std::size_t stateIndex, float time);
    /// Fires the events of the state's clip in (from, to]; false when this player went away meanwhile.
    bool FireEvents(std::size_t stateIndex, float from, float to);
    bool FirstWarning(std::string_view kind, std::string_view subject);

    std::vector<AnimationState> states_;
    FloatHandler floatHandler_;
    EventHandler eventHandler_;
    std::vector<std::string> warned_;
};

}  // namespace ks
