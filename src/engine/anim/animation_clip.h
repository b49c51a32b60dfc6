#pragma once
// A keyframed clip for the clip player: positions, rotations and scales of objects at paths below
// the player's object ("" is the object itself, "Cam/Pivot" a grandchild), float values that a
// callback takes (a fade's alpha, a material colour), and events at given times.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/quaternion.h"
#include "engine/core/vector3.h"

namespace ks {

enum class WrapMode {
    Once,          // stops at the end, leaving the last pose
    Loop,          // starts again from the beginning
    ClampForever,  // holds the last pose and keeps playing
};

template <class T>
struct ClipKey {
    float time = 0.0f;  // s
    T value{};
};

struct TransformTrack {
    std::string path;
    /// Sorted by time; an empty list leaves that part of the pose alone.
    std::vector<ClipKey<Vector3>> position;
    std::vector<ClipKey<Quaternion>> rotation;
    std::vector<ClipKey<Vector3>> scale;
    /// Position and scale go through their keys on a smooth curve (Catmull-Rom) rather than straight lines;
    /// rotations always take the shortest arc between keys.
    bool smooth = false;
};

struct FloatTrack {
    std::string path;
    /// What the value is for ("alpha", "_Color.a"); handed to the player's float callback.
    std::string property;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0.0f;  // s
    /// The operation called on the player's object (SendMessage), with `argument`.
    std::string function;
    std::string argument;
};

class AnimationClip {
public:
    std::string name;
    WrapMode wrapMode = WrapMode::Once;
    std::vector<TransformTrack> transforms;
    std::vector<FloatTrack> floats;
    /// Sorted by time.
    std::vector<AnimationEvent> events;

    /// The track for a path, added when absent.
    TransformTrack& Track(std::string_view path);
    /// Keys are kept in time order; a key at the time of an existing one replaces it.
    void AddPositionKey(std::string_view path, float time, Vector3 position);
    void AddRotationKey(std::string_view path, float time, Quaternion rotation);
    void AddScaleKey(std::string_view path, float time, Vector3 scale);
    void AddFloatCurve(std::string_view path, std::string_view property, AnimationCurve curve);
    void AddEvent(float time, std::string function, std::string argument = {});

    /// Seconds: set explicitly, else the time of the last key or event.
    float length() const;
    void SetLength(float seconds) { length_ = seconds; }

    static Vector3 Sample(const std::vector<ClipKey<Vector3>>& keys, float time, bool smooth);
    static Quaternion Sample(const std::vector<ClipKey<Quaternion>>& keys, float time);

private:
    float length_ = -1.0f;
};

}  // namespace ks
