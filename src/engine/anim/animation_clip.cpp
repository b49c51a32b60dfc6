/*
 * Builds keyframed clips and samples them at a given time. The Add methods keep keys and events
 * sorted as they come in, and the rest leans on that order: length reads the last entry of each
 * list, and Sample finds the two keys around a time by binary search before blending them. Keys
 * for the same path gather in one track, which Track creates on first use.
 */
#include "engine/anim/animation_clip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace ks {

namespace {
// Overwriting a key at an equal time keeps the times strictly increasing, so Sample can divide by
// the gap between two neighbours. With keys at 0, 1 and 2, a new one at 1 replaces the value and
// one at 1.5 goes in before 2.
template <class T>
void InsertKey(std::vector<ClipKey<T>>& keys, float time, T value) {
    // A NaN compares false with everything and would break the order that the binary searches
    // need.
    if (!std::isfinite(time)) {
        Log::Warning("animation clip: a key at a time that is not a number is left out");
        return;
    }
    auto at = std::lower_bound(keys.begin(), keys.end(), time,
                               [](const ClipKey<T>& k, float t) { return k.time < t; });
    if (at != keys.end() && at->time == time) {
        at->value = value;
    } else {
        keys.insert(at, ClipKey<T>{time, value});
    }
}

// Index i of the key at or before t (keys has two or more entries, t inside them).
template <class T>
std::size_t Segment(const std::vector<ClipKey<T>>& keys, float t) {
    // Finds the first key later than t and steps back one: with keys at 0, 1 and 2, t = 1 gives
    // index 1. As t lies before the last key, index i + 1 exists too.
    auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                  [](float v, const ClipKey<T>& k) { return v < k.time; });
    return static_cast<std::size_t>(after - keys.begin()) - 1;
}

// Passes through p1 at t = 0 and p2 at t = 1, with p0 and p3 shaping the slopes there. Values 0,
// 0, 1, 1 give 0.5 at t = 0.5. Key times play no part, so the keys count as evenly spaced.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}
}  // namespace

// The reference holds until a call for a new path grows the list.
TransformTrack& AnimationClip::Track(std::string_view path) {
    for (TransformTrack& t : transforms)
        if (t.path == path) return t;
    transforms.push_back({std::string(path), {}, {}, {}, false});
    return transforms.back();
}

void AnimationClip::AddPositionKey(std::string_view path, float time, Vector3 position) {
    InsertKey(Track(path).position, time, position);
}
void AnimationClip::AddRotationKey(std::string_view path, float time, Quaternion rotation) {
    InsertKey(Track(path).rotation, time, rotation.sanitized());
}
void AnimationClip::AddScaleKey(std::string_view path, float time, Vector3 scale) {
    InsertKey(Track(path).scale, time, scale);
}

// Curves are appended without a search, so adding the same path and property twice leaves two
// tracks, and the player hands out both values in that order.
void AnimationClip::AddFloatCurve(std::string_view path, std::string_view property, AnimationCurve curve) {
    floats.push_back({std::string(path), std::string(property), std::move(curve)});
}

void AnimationClip::AddEvent(float time, std::string function, std::string argument) {
    if (!std::isfinite(time)) {
        Log::Warning("animation clip: the event \"" + function +
                     "\" at a time that is not a number is left out");
        return;
    }
    // Goes in after events of the same time, so those fire in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    events.insert(at, AnimationEvent{time, std::move(function), std::move(argument)});
}

float AnimationClip::length() const {
    if (length_ >= 0.0f) return length_;
    float end = 0.0f;
    for (const TransformTrack& t : transforms) {
        if (!t.position.empty()) end = std::max(end, t.position.back().time);
        if (!t.rotation.empty()) end = std::max(end, t.rotation.back().time);
        if (!t.scale.empty()) end = std::max(end, t.scale.back().time);
    }
    for (const FloatTrack& f : floats)
        if (f.curve.length() > 0) end = std::max(end, f.curve.keys().back().time);
    if (!events.empty()) end = std::max(end, events.back().time);
    return end;
}

Vector3 AnimationClip::Sample(const std::vector<ClipKey<Vector3>>& keys, float time, bool smooth) {
    if (keys.empty()) return {};
    // These two tests give Segment what it needs: at least two keys and a time strictly between
    // the first and the last.
    if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const std::size_t i = Segment(keys, time);
    const ClipKey<Vector3>& a = keys[i];
    const ClipKey<Vector3>& b = keys[i + 1];
    // Share of the way between the keys: time 1.5 between keys at 1 and 3 gives 0.25.
    const float f = (time - a.time) / (b.time - a.time);
    if (!smooth) return Vector3::LerpUnclamped(a.value, b.value, f);
    // The end keys stand in for their missing neighbours.
    const Vector3 before = i > 0 ? keys[i - 1].value : a.value;
    const Vector3 after = i + 2 < keys.size() ? keys[i + 2].value : b.value;
    return CatmullRom(before, a.value, b.value, after, f);
}

// Holds the end keys outside their range, as the vector version does.
Quaternion AnimationClip::Sample(const std::vector<ClipKey<Quaternion>>& keys, float time) {
    if (keys.empty()) return Quaternion::identity();
    if (keys.size() == 1 || time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const std::size_t i = Segment(keys, time);
    const float f = (time - keys[i].time) / (keys[i + 1].time - keys[i].time);
    return Quaternion::Slerp(keys[i].value, keys[i + 1].value, f);
}

}  // namespace ks
