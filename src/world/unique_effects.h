#pragma once
// A one-shot effect of a prop's break: a copy of a template placed at a transform, and a sound.

#include "engine/core/handle.h"
#include "engine/core/prefab.h"

namespace ks {
class AudioSource;
class Transform;
}  // namespace ks

namespace kickstand {

struct uniqueEffects {
    bool hasPlayed = false;
    /// Where the copy of the effect goes.
    ks::Handle<ks::Transform> effectTransform;
    ks::Prefab playEffect;
    ks::Handle<ks::AudioSource> playSound;

    bool getPlayedStatus() const { return hasPlayed; }
    void setPlayedStatus() { hasPlayed = true; }
};

}  // namespace kickstand
