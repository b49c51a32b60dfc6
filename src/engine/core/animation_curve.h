#pragma once
// A curve of keys (time, value, tangents) evaluated by cubic Hermite pieces: the game's tuning curves
// (speed against time, fade-outs) and the wheels' friction shapes read from it.

#include <initializer_list>
#include <vector>

namespace ks {

struct Keyframe {
    /// Where the key sits on the curve's axis (seconds, or whatever the curve's input is).
    float time = 0.0f;
    /// The curve's value at time.
    float value = 0.0f;
    /// Slope arriving at the key (value per unit of time); infinite makes the piece before it a step.
    float inTangent = 0.0f;
    /// Slope leaving the key (value per unit of time); infinite makes the piece after it a step.
    float outTangent = 0.0f;

    constexpr bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    /// Keys in any order; they are sorted by time, and a key at the time of an earlier one is dropped.
    AnimationCurve(std::initializer_list<Keyframe> keys);

    /// A straight line from (timeStart, valueStart) to (timeEnd, valueEnd), held outside.
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// A smooth S from (timeStart, valueStart) to (timeEnd, valueEnd) with flat ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    /// The curve's value at t: cubic Hermite between the neighbouring keys, the end keys' values outside
    /// them, the single key's value for a one-key curve, 0 for an empty one. Total: NaN gives the first
    /// key's value.
    float Evaluate(float t) const;

    /// Inserts key in time order and returns its index; returns -1 (curve unchanged) when a key already
    /// sits at that time or the time is not finite.
    int AddKey(Keyframe key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }

    /// Keys sorted by ascending time.
    const std::vector<Keyframe>& keys() const { return keys_; }
    /// Number of keys.
    int length() const { return static_cast<int>(keys_.size()); }

private:
    std::vector<Keyframe> keys_;
};

}  // namespace ks
