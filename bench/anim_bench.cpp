// One rider's animator per frame: the rider's pose file (four layers blended by lean, moveAlong and a
// reversing cycle), the IK hook setting both hand goals and the look-at, then two-bone IK and look-at.

#include <benchmark/benchmark.h>

#include <cmath>

#include "allocation_counter.h"
#include "engine/anim/animation_system.h"
#include "engine/anim/animator.h"
#include "engine/anim/animator_controller_file.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "support/rider_skeleton.h"

namespace {

// Pins the hands to grips on the bars and looks at a point ahead, as the rider does.
class Grips : public ks::Behaviour {
public:
    ks::Animator* animator = nullptr;
    ks::Transform* left = nullptr;
    ks::Transform* right = nullptr;
    ks::Transform* look = nullptr;
    void OnAnimatorIK(int) override {
        animator->SetIKPositionWeight(ks::AvatarIKGoal::RightHand, 1);
        animator->SetIKRotationWeight(ks::AvatarIKGoal::RightHand, 1);
        animator->SetIKPosition(ks::AvatarIKGoal::RightHand, right->position());
        animator->SetIKRotation(ks::AvatarIKGoal::RightHand, right->rotation());
        animator->SetIKPositionWeight(ks::AvatarIKGoal::LeftHand, 1);
        animator->SetIKRotationWeight(ks::AvatarIKGoal::LeftHand, 1);
        animator->SetIKPosition(ks::AvatarIKGoal::LeftHand, left->position());
        animator->SetIKRotation(ks::AvatarIKGoal::LeftHand, left->rotation());
        animator->SetLookAtPosition(look->position());
        animator->SetLookAtWeight(0.5f);
    }
};

void BM_RiderAnimatorIK(benchmark::State& state) {
    ks::Log::SetStderrEnabled(false);
    ks::World world;
    ks::Animator* animator = nullptr;
    ks::Transform* bike = nullptr;
    world.LoadSceneNow("bench", [&](ks::World& w) {
        ks::GameObject& rider = w.CreateObject("rider");
        ks::test::BuildRiderBones(w, rider);
        bike = &w.CreateObject("bike").transform();
        auto grip = [&](const char* name, ks::Vector3 at) {
            ks::Transform& t = w.CreateObject(name, bike).transform();
            t.SetLocalPosition(at);
            return &t;
        };
        animator = &rider.AddComponent<ks::Animator>();
        animator->SetController(ks::LoadAnimatorController("anim/rider.json"));
        Grips& grips = rider.AddComponent<Grips>();
        grips.animator = animator;
        grips.left = grip("grip.L", {-0.3f, 1.3f, 0.45f});
        grips.right = grip("grip.R", {0.3f, 1.3f, 0.45f});
        grips.look = grip("camPoint", {0, 1.8f, 6});
    });
    world.Frame(0.02f);  // Start runs
    ks::AnimationSystem& system = world.System<ks::AnimationSystem>();
    animator->SetLayerWeight(2, 0.4f);
    animator->SetLayerWeight(3, 0.6f);

    float t = 0.0f;
    auto frame = [&] {
        t += 1.0f / 60.0f;
        // Steering and throttle sweep, the bike sways: nothing is the same two frames running.
        animator->SetFloat("lean", std::sin(t * 1.3f));
        animator->SetFloat("moveAlong", std::cos(t * 0.7f));
        animator->SetSpeed(0.5f + 0.5f * std::sin(t));
        bike->SetLocalRotation(ks::Quaternion::Euler(0, 0, 10.0f * std::sin(t * 2.1f)));
        system.Animate(1.0f / 60.0f);
    };
    for (int i = 0; i < 10; ++i) frame();  // warm-up: warnings, first binds
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) frame();
    const double allocations = static_cast<double>(bench::AllocationCount() - before);
    state.counters["allocs_per_frame"] = allocations / static_cast<double>(state.iterations());
    ks::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_RiderAnimatorIK)->Unit(benchmark::kMicrosecond);

}  // namespace
