// The lifecycle of components in a frame, recorded by a spy.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ks {
namespace {

// Where the spies write. It is null outside a Lifecycle fixture, and a spy then records nothing.
std::vector<std::string>* g_journal = nullptr;

// Writes "label.hook" for each hook it overrides, so a test can compare the exact order of calls,
// also across several objects.
class Spy : public Behaviour {
public:
    std::string label;
    explicit Spy(std::string l = "spy") : label(std::move(l)) {}
    void Record(const char* hook) {
        if (g_journal) g_journal->push_back(label + "." + hook);
    }
    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void FixedUpdate() override { Record("FixedUpdate"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnGUI() override { Record("OnGUI"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
};

// Gives each test its own journal and world. The destructor body clears the global pointer before
// the members go, and the world, declared last, goes before the journal, so hooks run while the
// world is torn down are not recorded.
class Lifecycle : public ::testing::Test {
protected:
    Lifecycle() { g_journal = &journal; }
    ~Lifecycle() override { g_journal = nullptr; }
    // Leaves the journal empty, so an expectation covers just the hooks since the previous call.
    std::vector<std::string> Take() { return std::exchange(journal, {}); }
    std::vector<std::string> journal;
    World world;
};

using Journal = std::vector<std::string>;

TEST_F(Lifecycle, OneFrameRunsHooksInOrderWithSeveralPhysicsTicks) {
    // Awake and OnEnable run during the load, while Start waits for the first frame and comes
    // ahead of its physics ticks.
    world.LoadSceneNow("t", [](World& w) { w.CreateObject("a").AddComponent<Spy>("a"); });
    EXPECT_EQ(Take(), (Journal{"a.Awake", "a.OnEnable"}));
    world.Frame(0.05f);  // two physics ticks, remainder carried
    EXPECT_EQ(Take(),
              (Journal{"a.Start", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnGUI"}));
    world.Frame(0.05f);  // 0.01 carried + 0.05 = three ticks
    EXPECT_EQ(Take(), (Journal{"a.FixedUpdate", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate",
                               "a.OnGUI"}));
}

TEST_F(Lifecycle, SceneBuilderFieldsAreVisibleInAwake) {
    struct ReadsField : Behaviour {
        int value = 0;
        int seenInAwake = -1;
        void Awake() override { seenInAwake = value; }
    };
    ReadsField* r = nullptr;
    // The field is set after AddComponent has returned, so reading 7 in Awake shows that Awake
    // waits for the builder to finish.
    world.LoadSceneNow("t", [&](World& w) {
        r = &w.CreateObject("o").AddComponent<ReadsField>();
        r->value = 7;
    });
    EXPECT_EQ(r->seenInAwake, 7);
}

TEST_F(Lifecycle, ObjectCreatedInactiveWakesOnFirstActivation) {
    GameObject* go = nullptr;
    world.LoadSceneNow("t", [&](World& w) {
        go = &w.CreateObject("sleeper");
        go->AddComponent<Spy>("s");
        // Switched off before the builder ends, so Awake has not run yet and there is nothing to
        // disable: not even OnDisable is recorded.
        go->SetActive(false);
    });
    world.Frame(0.02f);
    EXPECT_TRUE(Take().empty());
    // Activation runs Awake and OnEnable inside the call; Start is left to the next frame.
    go->SetActive(true);
    EXPECT_EQ(Take(), (Journal{"s.Awake", "s.OnEnable"}));
    world.Frame(0.02f);
    EXPECT_EQ(Take(), (Journal{"s.Start", "s.FixedUpdate", "s.Update", "s.LateUpdate", "s.OnGUI"}));
    go->SetActive(false);
    EXPECT_EQ(Take(), (Journal{"s.OnDisable"}));
    world.Frame(0.02f);
    EXPECT_TRUE(Take().empty()) << "inactive objects get no ticks";
}

TEST_F(Lifecycle, ChildOfInactiveParentIsInactiveInHierarchy) {
    GameObject& parent = world.CreateObject("p");
    GameObject& child = world.CreateObject("c", &parent.transform());
    child.AddComponent<Spy>("c");
    // Outside a scene builder the spy has already woken by now; this drops those entries.
    Take();
    parent.SetActive(false);
    // The child's own flag is untouched by its parent, so switching the parent back on enables the
    // child again, without a second Awake.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_EQ(Take(), (Journal{"c.OnDisable"}));
    parent.SetActive(true);
    EXPECT_EQ(Take(), (Journal{"c.OnEnable"}));
}

TEST_F(Lifecycle, DisabledBehaviourIsAwakeButNotStartedOrTicked) {
    GameObject& go = world.CreateObject("o");
    Spy& s = go.AddComponent<Spy>("s");
    // Awake has run by this point, which is why it is missing from the hooks expected after
    // enabling.
    s.SetEnabled(false);
    Take();
    world.Frame(0.02f);
    EXPECT_EQ(Take(), (Journal{}));
    s.SetEnabled(true);
    world.Frame(0.02f);
    EXPECT_EQ(Take(),
              (Journal{"s.OnEnable", "s.Start", "s.FixedUpdate", "s.Update", "s.LateUpdate", "s.OnGUI"}));
}

TEST_F(Lifecycle, DestroyIsDeferredAndDestroyingASiblingSkipsNobody) {
    struct Killer : Behaviour {
        GameObject* victim = nullptr;
        void Update() override {
            if (victim) World::current().Destroy(*victim);
            // Cleared so that a later Update does not destroy again through a raw pointer whose
            // object is gone.
            victim = nullptr;
        }
    };
    GameObject& a = world.CreateObject("a");
    auto& killer = a.AddComponent<Killer>();
    GameObject& b = world.CreateObject("b");
    b.AddComponent<Spy>("b");
    GameObject& c = world.CreateObject("c");
    c.AddComponent<Spy>("c");
    killer.victim = &b;
    // Taken before the frame, because the reference b must not be used once its object is
    // destroyed; the handle can still be asked.
    Handle<GameObject> hb = &b;
    // A frame of zero length runs no physics ticks but does one round of updates, and it carries
    // out the destruction before it returns.
    world.Frame(0.0f);
    const Journal j = Take();
    EXPECT_NE(std::find(j.begin(), j.end(), "c.Update"), j.end())
        << "the sibling after the victim still ticks";
    EXPECT_NE(std::find(j.begin(), j.end(), "b.OnDestroy"), j.end());
    EXPECT_FALSE(hb) << "a destroyed object's handle reads as empty";
    EXPECT_FALSE(world.Find("b"));
    EXPECT_TRUE(world.Find("c"));
}

TEST_F(Lifecycle, DestroyWithDelayCountsScaledTime) {
    GameObject& go = world.CreateObject("mark");
    Handle<GameObject> h = &go;
    world.Destroy(go, 1.0f);
    // 40 frames of 0.02 s make 0.8 s. The frozen frames add nothing, and 11 more reach 1.02 s, one
    // frame past the delay to leave room for rounding in the sum.
    for (int i = 0; i < 40; ++i) world.Frame(0.02f);
    EXPECT_TRUE(h) << "0.8 s passed";
    Time::SetTimeScale(0.0f);
    for (int i = 0; i < 100; ++i) world.Frame(0.02f);
    EXPECT_TRUE(h) << "frozen at time scale 0";
    Time::SetTimeScale(1.0f);
    for (int i = 0; i < 11; ++i) world.Frame(0.02f);
    EXPECT_FALSE(h);
}

TEST_F(Lifecycle, DestroyingParentDestroysChildrenAndTheirHandles) {
    GameObject& parent = world.CreateObject("p");
    GameObject& child = world.CreateObject("c", &parent.transform());
    Handle<Spy> spy = &child.AddComponent<Spy>("c");
    Take();
    // The child still gets its Start and one round of updates in the next frame, and only then
    // OnDisable and OnDestroy. FixedUpdate is absent because that frame has zero length.
    world.Destroy(parent);
    world.Frame(0.0f);
    EXPECT_FALSE(spy);
    EXPECT_EQ(world.objectCount(), 0u);
    EXPECT_EQ(Take(),
              (Journal{"c.Start", "c.Update", "c.LateUpdate", "c.OnGUI", "c.OnDisable", "c.OnDestroy"}));
}

TEST_F(Lifecycle, ThrowingHookIsLoggedWithObjectComponentAndHookAndOthersGoOn) {
    struct UsesMissing : Behaviour {
        Handle<GameObject> target;
        // The target is never set, and using an empty handle throws, which makes this hook fail.
        void Update() override { target->SetActive(false); }
    };
    Log::SetStderrEnabled(false);
    LogCapture log;
    GameObject& a = world.CreateObject("broken");
    a.AddComponent<UsesMissing>();
    // Created after the failing object, so its Update shows that the frame goes on past the error.
    world.CreateObject("fine").AddComponent<Spy>("fine");
    world.Frame(0.0f);
    Log::SetStderrEnabled(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Update failed in component UsesMissing on object \"broken\""));
    const Journal j = Take();
    EXPECT_NE(std::find(j.begin(), j.end(), "fine.Update"), j.end());
}

TEST_F(Lifecycle, TimeScaleZeroRunsNoPhysicsTicksButStillUpdates) {
    world.CreateObject("a").AddComponent<Spy>("a");
    // A first frame of zero length gets Start out of the way, so the journal below holds the
    // repeating hooks alone.
    world.Frame(0.0f);
    Take();
    Time::SetTimeScale(0.0f);
    world.Frame(0.1f);
    EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate", "a.OnGUI"}));
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
}

TEST_F(Lifecycle, APausedApplicationAdvancesNoGameTime) {
    world.CreateObject("a").AddComponent<Spy>("a");
    world.Frame(0.0f);
    Take();
    const double before = Time::timeAsDouble();
    world.SetApplicationPaused(true);
    world.Frame(0.1f);
    EXPECT_EQ(Take(), (Journal{"a.Update", "a.LateUpdate", "a.OnGUI"})) << "no physics ticks";
    EXPECT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_EQ(Time::timeAsDouble(), before);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
    world.SetApplicationPaused(false);
    world.Frame(0.1f);
    // The delta is 0.1 and not 0.2: time spent paused is not made up afterwards.
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f) << "focus back: time runs again";
}

TEST_F(Lifecycle, FrameTimeIsCappedAtAThirdOfASecond) {
    world.CreateObject("a").AddComponent<Spy>("a");
    // Uncapped, 5 s would mean 250 physics ticks. With the cap, 0.333 / 0.02 is about 16.7, so 16
    // whole ticks run.
    world.Frame(5.0f);
    const Journal j = Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "a.FixedUpdate"), 16);  // 0.333 s / 0.02 s
    EXPECT_FLOAT_EQ(Time::deltaTime(), 1.0f / 3.0f);
}

}  // namespace
}  // namespace ks

namespace ks {
namespace {

// Systems are created on first use, which may happen inside another system's hook.
struct LateSystem : EngineSystem {
    int frames = 0;
    void OnEndFrame(World&) override { ++frames; }
};
// The flag is set after the loop, so the first call adds eight times and later calls add nothing.
// The additions happen while the world is calling its systems.
struct SpawningSystem : EngineSystem {
    void OnBeginFrame(World& world, float) override {
        for (int i = 0; i < 8 && !spawned; ++i) world.AddSystem<LateSystem>();
        spawned = true;
    }
    bool spawned = false;
};

TEST(FrameSystems, ASystemAddedDuringAHookJoinsTheFrameSafely) {
    World world;
    world.AddSystem<SpawningSystem>();
    world.Frame(0.02f);
    world.Frame(0.02f);
    ASSERT_NE(world.FindSystem<LateSystem>(), nullptr);
    // Two after two frames means the new system already got OnEndFrame in the very frame whose
    // OnBeginFrame added it.
    EXPECT_EQ(world.FindSystem<LateSystem>()->frames, 2);
}

}  // namespace
}  // namespace ks
