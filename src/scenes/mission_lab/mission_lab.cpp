/*
 * Assembles the scene in stages, then joins the parts by handles. The course and obstacles come
 * first, then the bike, then the screen, because the finishes need the bike's body and the
 * screen's labels, neither of which exists while the course is being built. After that each finish
 * and timer is given its labels and panels, and the retry object is set up last from the finished
 * screen and bike.
 */
#include "scenes/mission_lab/mission_lab.h"

#include <string>

#include "bike/bike_initial_position.h"
#include "engine/core/world.h"
#include "missions/course_pieces.h"
#include "progress/magic_coins.h"
#include "scenes/mission_lab/lab_behaviours.h"
#include "scenes/mission_lab/lab_course.h"
#include "scenes/mission_lab/lab_ground.h"
#include "scenes/mission_lab/lab_hud.h"
#include "scenes/mission_lab/lab_layout.h"
#include "scenes/mission_lab/lab_obstacles.h"
#include "scenes/prefabs/bike_setup.h"

namespace kickstand {

namespace {

namespace m = missions;

// The index is a position in kLabNumbered, not a mission number: 0 is mission 1, 1 is mission 6
// and 2 is mission 15. The finish and timer passed in must belong to that same mission, or its
// time would show in another row.
void WireNumbered(m::NumberedFinish& f, m::RunTimer& timer, const LabHud& hud, std::size_t i) {
    timer.TextTime = hud.times[i];
    f.PanelGanador = hud.winners[i].panel;
    f.PanelPerdedor = hud.losers[i].panel;
    f.TiempoMeta = hud.winners[i].time;
    f.TextCoins = hud.winners[i].coins;
    f.TextPrimary = hud.firstPass[i];
}

/// The loser panel shows the time too: it mirrors the winner panel's label of the same mission.
class LoserTime final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "LabLoserTime"; }
    ks::Handle<ks::Text> from, to;
    void LateUpdate() override { to->text = from->text; }
};

// Retry is a list of calls, each an object's name with an operation's name. They are plain
// strings, so renaming an object or operation elsewhere must be matched here; the compiler won't
// notice a mismatch.
void BuildRetry(ks::World& w, const LabHud& hud, const BikeSetup& bike) {
    LabRetry& retry = w.CreateObject("LabRetry").AddComponent<LabRetry>();
    retry.hub = bike.hub;
    retry.panels = hud.panels();
    // 19 is T3, whose finish is a Meta19. Each mission adds two calls, stopping the run at its
    // starting line before resetting its finish, so four missions give eight calls and the
    // obstacles and bike bring the list to ten.
    for (int n : {1, 6, 15, 19}) {
        const m::Mission& mission = m::MissionByComponent(n);
        retry.calls.push_back({std::string(mission.startLine), std::string(mission.stopOperation)});
        retry.calls.push_back({std::string(mission.finish), std::string(mission.resetOperation)});
    }
    retry.calls.push_back({std::string(m::kObstacleResetObject), "PonerPositions"});
    retry.calls.push_back({"rigid_bike", "PosicionesIniciales"});
    // All the buttons share the one LabRetry. The listener keeps a handle and checks it on each
    // click, so a click after that object is gone does nothing.
    for (const ks::Handle<ks::Button>& b : hud.retryButtons)
        b->onClick.AddListener([h = ks::Handle<LabRetry>(retry)] {
            if (LabRetry* r = h.get()) r->Retry({});
        });
}

}  // namespace

void BuildMissionLab(ks::World& w) {
    const MissionLabTuning tuning = LoadMissionLabTuning();
    BuildLabGround(w);

    w.CreateObject(std::string(m::kAdsObject)).AddComponent<LabAdsStandIn>();
    LabCourse course = BuildLabCourse(w, tuning);
    const std::vector<ks::Handle<m::ColisionCono>> cones = BuildLabObstacles(w);

    BikeSetupOptions options;
    options.position = lab::kBikeStart;
    const BikeSetup bike = BuildBikeSetup(w, options);
    bike.rig.root->AddComponent<BikeInitialPosition>();
    // Set here because BuildLabCourse runs before there is a bike. Both handles must be filled
    // again if the bike is ever rebuilt.
    course.finish6->rb = bike.rig.body;
    course.finish15->rb = bike.rig.body;

    const LabHud hud = BuildLabHud(w, tuning);
    MagicCoins& wallet = w.CreateObject(kMagicCoinsObject).AddComponent<MagicCoins>();
    wallet.coinsText = hud.coins;

    WireNumbered(*course.finish1, *course.timer1, hud, 0);
    WireNumbered(*course.finish6, *course.timer6, hud, 1);
    WireNumbered(*course.finish15, *course.timer15, hud, 2);
    for (std::size_t i = 0; i < 3; ++i) {
        // A finish has a single time label, TiempoMeta, which is wired to the winner panel. The
        // mirror copies that text to the loser panel each LateUpdate, so a new time needs to be
        // written in one place.
        LoserTime& mirror = hud.losers[i].panel->AddComponent<LoserTime>();
        mirror.from = hud.winners[i].time;
        mirror.to = hud.losers[i].time;
    }
    hud.blockButton->onClick.AddListener([f = ks::Handle<m::Meta15>(course.finish15)] {
        if (m::Meta15* finish = f.get()) finish->ActivarBlock({});
    });

    m::Meta19& t3 = *course.finishT3;
    course.timerT3->TextTime = hud.timeT3;
    t3.PanelMeta = hud.t3.panel;
    t3.TiempoMeta = hud.t3.time;
    t3.TextCoins = hud.t3.coins;
    t3.Highscore = hud.bestT3;
    t3.HighscoreB = hud.t3.best;
    t3.NoHighscore = hud.noBestT3;
    // The B suffix does not mean the same place throughout: HighscoreB is the label on the result
    // panel and Highscore the one on the board, but Tick is the panel's set and TickB the board's.
    t3.Tick = hud.t3.ticks;
    t3.TickB = hud.ticksT3;
    for (const ks::Handle<m::ColisionCono>& c : cones) c->PanelColision = hud.conePanel;

    // Must follow BuildLabHud, since it copies the panel list and adds its listeners to buttons
    // that have to exist by then.
    BuildRetry(w, hud, bike);
}

void RegisterMissionLab(ks::SceneRegistry& scenes) {
    scenes.Register(kMissionLabScene, BuildMissionLab);
}

}  // namespace kickstand
