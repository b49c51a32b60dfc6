/*
 * Keeps lists of enabled clip players and animators and ticks them once per animation pass. The
 * lists hold plain pointers, so a member has to be removed before it goes away. Members may join
 * or leave while a list is being walked, and the walking counters tell Drop whether it may shorten
 * the list.
 */
#include "engine/anim/animation_system.h"

#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/anim/animator.h"
#include "engine/core/world.h"

namespace ks {

// A second Add of the same member does nothing; a duplicate entry would tick it twice a frame.
void AnimationSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimationSystem::Add(Animation& player) {
    if (std::find(players_.begin(), players_.end(), &player) == players_.end()) players_.push_back(&player);
}

// Erasing during a walk would shift later members down: with A, B, C and the walk at B, removing A
// would make it skip C. The slot is emptied instead.
template <class T>
void AnimationSystem::Drop(std::vector<T*>& list, T& item, bool walking) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it == list.end()) return;
    if (walking) {
        *it = nullptr;
    } else {
        list.erase(it);
    }
}

void AnimationSystem::Remove(Animator& animator) {
    Drop(animators_, animator, walkingAnimators_ > 0);
}

void AnimationSystem::Remove(Animation& player) {
    Drop(players_, player, walkingPlayers_ > 0);
}

template <class T>
void AnimationSystem::Tick(std::vector<T*>& list, float deltaTime, int& walking) {
    // By index and up to the count at the start: members that join during the pass wait a frame.
    ++walking;
    const std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        T* item = list[i];
        if (!item || item->destroyPending() || !item->isActiveAndEnabled()) continue;
        item->world().Guard(*item, "animation", [&] { item->Tick(deltaTime); });
    }
    // A count rather than a flag, so a nested pass does not sweep the list while an outer one
    // still walks it by index.
    if (--walking == 0) std::erase(list, nullptr);
}

void AnimationSystem::OnAnimate(World& world) {
    Animate(world.time().deltaTime);
}

void AnimationSystem::Animate(float deltaTime) {
    Tick(players_, deltaTime, walkingPlayers_);
    Tick(animators_, deltaTime, walkingAnimators_);
}

// Skips slots emptied during a walk, so the count is right in mid-pass too.
std::size_t AnimationSystem::animatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(animators_.begin(), animators_.end(), [](auto* a) { return a; }));
}

std::size_t AnimationSystem::playerCount() const {
    return static_cast<std::size_t>(
        std::count_if(players_.begin(), players_.end(), [](auto* p) { return p; }));
}

}  // namespace ks
