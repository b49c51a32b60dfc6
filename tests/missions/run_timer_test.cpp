/*
 * Follows the run timer from waiting through running and finished to stopped, and checks how it
 * finds the objects it depends on. The start trigger sets IniciarCrono, the timer counts in Tiempo
 * and writes the label, and a crossed finish blanks that label. StopCrono and the finish's reset
 * each undo one half of this, so both are needed to return to the start. Mission1 gives a complete
 * scene; the set-up tests build theirs piece by piece to leave something out or add it late.
 */
#include "missions/run_timer.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "mission_fixture.h"
#include "missions/numbered_finish.h"
#include "missions/scored_finish.h"

namespace kickstand::missions::test {
namespace {

using ks::LogLevel;

struct Mission1 : ks::test::TestWorld, MissionScene<1, Meta1> {
    Mission1() : MissionScene(static_cast<ks::test::TestWorld&>(*this), kFinishAt) {
        // Far above the dozen or so seconds these runs reach, so crossing the finish is a pass.
        finish->TiempoABatir = 100.0f;
    }
};

TEST(RunTimer, WaitsRunsHidesAndStopsThroughItsPhases) {
    Mission1 m;
    EXPECT_EQ(m.Shown(), "0.00") << "waiting at the start";

    m.probe.Teleport(kLineAt);
    m.t->Step();
    EXPECT_EQ(m.line.start->IniciarCrono, 1) << "the Player collider starts the run";
    // One frame short, because the next step adds its 0.02 s before the label is read.
    m.line.timer->Tiempo = 12.34f - 0.02f;
    m.t->Step();
    EXPECT_EQ(m.Shown(), " 12.34") << "a blank, then the time";

    m.probe.Teleport(kBetween);
    m.t->Step();
    m.probe.Teleport(kLineAt);
    m.t->Step(2);
    // Three frames after 12.34 the count is about 12.40; a run restarted by the second crossing
    // would be near 0.
    EXPECT_GT(m.line.timer->Tiempo, 12.38f) << "riding back over the line keeps counting";

    m.probe.Teleport(kFinishAt);
    m.t->Step(2);
    EXPECT_EQ(m.finish->MetaCruzada, 1);
    const float atFinish = m.line.timer->Tiempo;
    m.t->Step(5);
    EXPECT_EQ(m.Shown(), " ") << "hidden after the finish";
    EXPECT_GT(m.line.timer->Tiempo, atFinish) << "the count goes on underneath";

    // Stopping clears the count but not the finish's crossed state, so the label stays blank until
    // ResetMeta as well.
    m.line.start->CallOperation("StopCrono");
    m.t->Step();
    EXPECT_EQ(m.line.timer->Tiempo, 0.0f);
    EXPECT_EQ(m.Shown(), " ") << "stopped, still crossed";
    m.finish->CallOperation("ResetMeta");
    m.t->Step();
    EXPECT_EQ(m.Shown(), "0.00") << "stopped and reset";
    EXPECT_EQ(m.t->Problems(), "");
}

TEST(RunTimer, OnlyThePlayerColliderStartsTheRun) {
    struct Case {
        const char* why;
        const char* tag;
    };
    for (const Case& c : {Case{"the finish collider", "Moto_Meta"}, Case{"an untagged body", "Untagged"}}) {
        SCOPED_TRACE(c.why);
        Mission1 m;
        m.probe.player->SetTag(c.tag);
        // Both colliders change tag, or the one still tagged "Player" would start the run.
        m.probe.meta->SetTag(c.tag);
        m.probe.Teleport(kLineAt);
        m.t->Step(3);
        EXPECT_EQ(m.line.start->IniciarCrono, 0);
        EXPECT_EQ(m.Shown(), "0.00");
    }
}

TEST(RunTimer, FreezesWhileTimeStandsStill) {
    struct Case {
        const char* why;
        bool applicationPaused;
    };
    for (const Case& c : {Case{"time scale 0", false}, Case{"the window lost focus", true}}) {
        SCOPED_TRACE(c.why);
        Mission1 m;
        m.probe.Teleport(kLineAt);
        // Gets the count above 0 first, so that a frozen timer differs from one that never
        // started.
        m.t->Step(5);
        const float before = m.line.timer->Tiempo;
        if (c.applicationPaused)
            m.t->world().SetApplicationPaused(true);
        else
            ks::Time::SetTimeScale(0.0f);
        // At 0.02 s a frame this would add a whole second to a running timer.
        m.t->Step(50);
        EXPECT_EQ(m.line.timer->Tiempo, before);
        // Both are undone whichever was set. The time scale belongs to no single world, so a 0
        // left behind would freeze the next case too.
        m.t->world().SetApplicationPaused(false);
        ks::Time::SetTimeScale(1.0f);
        m.t->Step();
        EXPECT_GT(m.line.timer->Tiempo, before);
    }
}

TEST(RunTimer, AFinishNamedWithADegreeSignIsNotFound) {
    ks::test::TestWorld t;
    Line<1> line;
    t.Build([&](ks::World& w) {
        line = Line<1>::Create(w);
        // The component is the right one and only the name differs: U+00B0 is the degree sign,
        // U+00BA the ordinal sign the catalogue uses. The timer must therefore search by exact
        // name.
        TriggerObject(w, "Meta1\u00B0", kFinishAt).AddComponent<Meta1>();
    });
    t.Step();
    EXPECT_FALSE(line.timer->Mt1) << "\"Meta1°\" is not \"Meta1º\"";
}

TEST(RunTimer, TheCheckingMembersLogEachMissingPieceOnce) {
    struct Case {
        const char* why;
        int component;  // 10 or 17
        // finishComponent matters only when finishObject is true, as there is otherwise nothing to
        // add it to.
        bool startTrigger, finishObject, finishComponent;
        const char* log;
    };
    const Case cases[] = {
        {"Crono10 without its start trigger", 10, false, true, true, "Crono10: 未找到StartCrono10组件。"},
        {"Crono10 without its finish object", 10, true, false, false,
         "Crono10: 找不到名为'Meta10\u00BA'的GameObject。"},
        {"Crono10 with a finish object lacking Meta10", 10, true, true, false,
         "Crono10: 'Meta10\u00BA'对象上未找到Meta10组件。"},
        {"Crono17 without its start trigger", 17, false, true, true, "StartCrono17 组件未找到！"},
        {"Crono17 without its finish object", 17, true, false, false, "找不到名为 'Meta17\u00BA' 的对象！"},
        {"Crono17 with a finish object lacking Meta17", 17, true, true, false,
         "'Meta17\u00BA' 对象上未找到 Meta17 组件！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ks::test::TestWorld t;
        ks::Handle<RunTimer> timer;
        ks::Handle<StartTrigger> start;
        t.Build([&](ks::World& w) {
            const Mission& m = MissionByComponent(c.component);
            ks::GameObject& line = TriggerObject(w, std::string(m.startLine), kLineAt);
            // The component types are fixed at compile time, so the number has to be turned into a
            // type by hand. Supporting another mission in the table needs a branch here and one at
            // the finish.
            if (c.component == 10) {
                if (c.startTrigger) start = &line.AddComponent<StartCrono10>();
                timer = &line.AddComponent<Crono10>();
            } else {
                if (c.startTrigger) start = &line.AddComponent<StartCrono17>();
                timer = &line.AddComponent<Crono17>();
            }
            if (c.finishObject) {
                ks::GameObject& f = TriggerObject(w, std::string(m.finish), kFinishAt);
                if (c.finishComponent) {
                    if (c.component == 10)
                        f.AddComponent<Meta10>();
                    else
                        f.AddComponent<Meta17>();
                }
            }
        });
        // Enough frames for a message repeated on each search to push the count above 1.
        t.Step(20);
        // Counts all errors, so one missing piece must not set off a second message about another.
        EXPECT_EQ(t.log().Count(LogLevel::Error), 1) << t.Problems();
        EXPECT_TRUE(t.log().Contains(LogLevel::Error, c.log)) << t.Problems();
        if (c.component == 10 && !c.startTrigger) {
            EXPECT_EQ(timer->StartCronoB, 0) << "no start trigger: stopped for good";
            EXPECT_FALSE(timer->CruzoMeta1) << "the set-up ended before the finish";
        }
    }
}

TEST(RunTimer, Crono17TakesItsFinishOnceItAppears) {
    ks::test::TestWorld t;
    Line<17> line;
    t.Build([&](ks::World& w) { line = Line<17>::Create(w); });
    t.Step(3);
    EXPECT_FALSE(line.timer->CruzoMeta1);
    // Added to the running world after the timer has already searched in vain and logged it.
    ks::Handle<Meta17> finish = &TriggerObject(t.world(), "Meta17\u00BA", kFinishAt).AddComponent<Meta17>();
    t.Step(2);
    EXPECT_EQ(line.timer->CruzoMeta1.get(), finish.get());
    // Set by hand, with no run and no probe: the timer only has to copy the flag and blank its
    // label.
    finish->MetaCruzada = 1;
    t.Step();
    EXPECT_EQ(line.timer->MetaCruzadaB, 1);
    EXPECT_EQ(line.label->text, " ");
    EXPECT_EQ(t.log().Count(LogLevel::Error), 1) << "the missing finish logged once: " << t.Problems();
}

}  // namespace
}  // namespace kickstand::missions::test
