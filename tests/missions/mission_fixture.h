#pragma once
// Verbs for mission tests: a probe bike (a body without gravity carrying the "Player" and "Moto_Meta"
// colliders) teleported through starting lines, finishes and gates; the line, finish and "ADS" objects
// a mission needs; labels to read.

#include <functional>
#include <string>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/ui/text.h"
#include "missions/run_timer.h"
#include "support/test_world.h"

namespace kickstand::missions::test {

/// Counts the interstitials asked of "ADS".
class AdsSpy final : public ks::Behaviour {
public:
    int interstitials = 0;
    void Awake() override {
        RegisterOperation("ShowInterstitial", [this](const std::string&) { ++interstitials; });
    }
};

/// A trigger box on a new object.
inline ks::GameObject& TriggerObject(ks::World& w, std::string name, ks::Vector3 at,
                                     ks::Vector3 size = {4, 3, 1}) {
    ks::GameObject& o = w.CreateObject(std::move(name));
    o.transform().SetPosition(at);
    auto& box = o.AddComponent<ks::BoxCollider>();
    box.SetSize(size);
    box.SetIsTrigger(true);
    return o;
}

inline ks::Text& Label(ks::World& w, std::string name) {
    return w.CreateObject(std::move(name)).AddComponent<ks::Text>();
}

/// The probe bike: "Player" and "Moto_Meta" colliders on one body that stays where it is put.
struct Probe {
    ks::Handle<ks::Rigidbody> body;
    ks::Handle<ks::GameObject> player, meta;

    static Probe Create(ks::World& w, ks::Vector3 at = {0, 1, -10}) {
        Probe p;
        ks::GameObject& root = w.CreateObject("probe_bike");
        root.transform().SetPosition(at);
        ks::Rigidbody& body = root.AddComponent<ks::Rigidbody>();
        body.SetUseGravity(false);
        p.body = &body;
        for (auto [name, tag] : {std::pair{"frame", "Player"}, std::pair{"meta", "Moto_Meta"}}) {
            ks::GameObject& part = w.CreateObject(name, &root.transform());
            part.SetTag(tag);
            part.AddComponent<ks::BoxCollider>().SetSize({0.3f, 0.3f, 0.3f});
            (std::string_view(tag) == "Player" ? p.player : p.meta) = &part;
        }
        return p;
    }
    /// Puts the probe here, standing still.
    void Teleport(ks::Vector3 at) const {
        body->SetPosition(at);
        body->SetVelocity({});
    }
};

/// Where the tests put a mission's line and finish.
inline constexpr ks::Vector3 kLineAt{0, 1, 0};
inline constexpr ks::Vector3 kFinishAt{0, 1, 30};
inline constexpr ks::Vector3 kBetween{0, 1, 15};
inline constexpr ks::Vector3 kAway{0, 1, -20};

/// The starting line of mission N with its start trigger, run timer and time label.
template <int N>
struct Line {
    ks::Handle<StartCronoOf<N>> start;
    ks::Handle<CronoOf<N>> timer;
    ks::Handle<ks::Text> label;

    static Line Create(ks::World& w, ks::Vector3 at = kLineAt) {
        ks::GameObject& o = TriggerObject(w, std::string(MissionByComponent(N).startLine), at);
        Line l;
        l.start = &o.AddComponent<StartCronoOf<N>>();
        l.timer = &o.AddComponent<CronoOf<N>>();
        l.label = &Label(w, "TimeLabel" + std::to_string(N));
        l.timer->TextTime = l.label;
        return l;
    }
};

/// A mission's line, finish, "ADS" and the probe in a scene of a TestWorld. Open builds a fresh scene;
/// opening again is a second visit (the saved values stay). The first frame has run after each.
template <int N, class Finish>
struct MissionScene {
    using More = std::function<void(ks::World&, Finish&)>;
    ks::test::TestWorld* t;
    Line<N> line;
    ks::Handle<Finish> finish;
    ks::Handle<AdsSpy> ads;
    Probe probe;

    explicit MissionScene(ks::test::TestWorld& world) : t(&world) {}
    MissionScene(ks::test::TestWorld& world, ks::Vector3 finishAt, const More& more = {}) : t(&world) {
        Open(finishAt, more);
    }
    void Open(ks::Vector3 finishAt = kFinishAt, const More& more = {}) {
        t->Build([&](ks::World& w) {
            ads = &w.CreateObject("ADS").AddComponent<AdsSpy>();
            line = Line<N>::Create(w);
            finish = &TriggerObject(w, std::string(MissionByComponent(N).finish), finishAt, {6, 4, 2})
                          .template AddComponent<Finish>();
            probe = Probe::Create(w, kAway);
            if (more) more(w, *finish);
        });
        t->Step();
    }
    void Step(int frames = 1, float dt = 0.02f) { t->Step(frames, dt); }
    void Simulate(float seconds) { t->Simulate(seconds); }
    std::string Shown() const { return line.label->text; }
    void StartRun() {
        probe.Teleport(kLineAt);
        Step();
        probe.Teleport(kBetween);
        Step();
    }
    /// Starts a run and enters the finish with exactly this run time.
    void FinishIn(float seconds, ks::Vector3 finishAt = kFinishAt) {
        StartRun();
        line.timer->Tiempo = seconds;
        Step(1, 0.0f);  // the finish copies the time; no physics tick, no count
        probe.Teleport(finishAt);
        Step();
    }
    /// Stops the run and opens the finish again, as Retry does.
    void Retry() {
        line.start->CallOperation(std::string(MissionByComponent(N).stopOperation));
        finish->CallOperation(std::string(MissionByComponent(N).resetOperation));
        probe.Teleport(kAway);
        Step();
    }
};

}  // namespace kickstand::missions::test
