// The mission components tick every frame: once a run is under way, their frames must not allocate.

#include <gtest/gtest.h>

#include "mission_fixture.h"
#include "missions/checkpoint.h"
#include "missions/course_pieces.h"
#include "missions/finish_lift.h"
#include "missions/obstacle_reset.h"
#include "missions/scored_finish.h"
#include "support/allocation_count.h"

namespace kickstand::missions::test {
namespace {

/// Runs the behaviours' frame ticks only, as the world would in its Update pass.
template <class... B>
int AllocationsOfFrames(int frames, B&... behaviours) {
    const ks::test::AllocationCount count;
    for (int i = 0; i < frames; ++i) (behaviours.Update(), ...);
    return count.count();
}

TEST(MissionFrames, ARunUnderWayAllocatesNothing) {
    ks::test::TestWorld t;
    MissionScene<19, Meta19> m(t, kFinishAt, [](ks::World& w, Meta19& f) {
        f.TiempoMeta = &Label(w, "Result");
        f.TextCoins = &Label(w, "Coins");
        for (int i = 0; i < 3; ++i) f.C.push_back(&w.CreateObject("C" + std::to_string(i)));
        w.CreateObject("Lift").AddComponent<CC3>().Meta = &f.gameObject();
        w.CreateObject("MagicUI").AddComponent<PonerPosicionesObstaculos>();
        w.CreateObject("Crate").AddComponent<InitialPosition>();
        ks::GameObject& gate = w.CreateObject("Key");
        KeyCheckpoint& key = gate.AddComponent<Checkpoint3>();
        key.present = key.future = &gate;
        w.CreateObject("Section").AddComponent<Section1>().Vallas = &w.CreateObject("Fences");
    });
    m.StartRun();
    m.finish->CallOperation("ResetMeta19");  // the gate window and the coin label at work
    m.Step(3);
    ks::World& w = t.world();
    auto& lift = *w.FindObjectOfType<CC3>();
    auto& reset = *w.FindObjectOfType<PonerPosicionesObstaculos>();
    auto& crate = *w.FindObjectOfType<InitialPosition>();
    auto& key = *w.FindObjectOfType<Checkpoint3>();
    auto& section = *w.FindObjectOfType<Section1>();
    reset.PonerPositions({});
    EXPECT_EQ(AllocationsOfFrames(200, *m.line.timer, *m.finish, lift, reset, crate, key, section), 0);
    EXPECT_GT(m.line.timer->Tiempo, 0.0f);
}

}  // namespace
}  // namespace kickstand::missions::test
