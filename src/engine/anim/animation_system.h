#pragma once
// Runs the clip players and animators in the frame's animation pass (after Update and routines,
// before LateUpdate): clip players first, so an animator's IK hook sees objects where the clips put
// them. Players and animators join while enabled on an active object.

#include <vector>

#include "engine/core/engine_system.h"

namespace ks {

class Animation;
class Animator;

class AnimationSystem final : public EngineSystem {
public:
    void Add(Animator& animator);
    void Remove(Animator& animator);
    void Add(Animation& player);
    void Remove(Animation& player);

    /// Every enabled player, then every enabled animator, by the scaled frame time.
    void OnAnimate(World& world) override;
    /// The same pass for a given frame time (tools and benchmarks).
    void Animate(float deltaTime);

    std::size_t animatorCount() const;
    std::size_t playerCount() const;

private:
    template <class T>
    static void Tick(std::vector<T*>& list, float deltaTime, int& walking);
    template <class T>
    static void Drop(std::vector<T*>& list, T& item, bool walking);

    std::vector<Animator*> animators_;
    std::vector<Animation*> players_;
    // While a list is walked, leaving members become empty slots, swept after the walk.
    int walkingAnimators_ = 0;
    int walkingPlayers_ = 0;
};

}  // namespace ks
