// Finding, copying, messaging and keeping objects.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ks {
namespace {

// Records how often its operation ran and with which argument, so tests can tell that a message
// sent by name arrived.
class Counter : public Behaviour {
public:
    // The name given here is the string SendMessage looks up; the method is not reachable by text
    // without it.
    Counter() { RegisterOperation("Bump", &Counter::Bump); }
    void Bump(const std::string& arg) {
        ++bumps;
        last = arg;
    }
    int bumps = 0;
    std::string last;
};

// Gives each test a fresh World. Output to stderr is switched off meanwhile because several tests
// provoke warnings and errors on purpose, and switched on again afterwards since the setting
// outlives the fixture.
struct Objects : ::testing::Test {
    Objects() { Log::SetStderrEnabled(false); }
    ~Objects() override { Log::SetStderrEnabled(true); }
    World world;
};

TEST_F(Objects, FindMatchesExactUtf8NamesOfActiveObjectsOnly) {
    // As UTF-8 this sign is the bytes C2 BA and the degree sign is C2 B0, so the lookalike names
    // differ in a single byte.
    GameObject& ordinal = world.CreateObject("Meta1\u00ba");  // masculine ordinal, as the finish objects use
    world.CreateObject("Hidden").SetActive(false);
    EXPECT_EQ(world.Find("Meta1\u00ba").get(), &ordinal);
    EXPECT_FALSE(world.Find("Meta1\u00b0")) << "the degree sign is another name";
    EXPECT_FALSE(world.Find("meta1\u00ba")) << "names are case-sensitive";
    EXPECT_FALSE(world.Find("Hidden")) << "inactive objects are not found";
}

TEST_F(Objects, InstantiateNamesTheCopyCloneAndRunsHooksAfterTheBuilder) {
    // The start value of inAwake tells the failures apart: -1 means Awake did not run, 0 that it
    // ran before the builder had set the field, and 3 that it ran afterwards.
    struct Seen : Behaviour {
        int field = 0;
        int inAwake = -1;
        void Awake() override { inAwake = field; }
    };
    // The field is set after AddComponent returns, so Awake has to wait until the whole builder is
    // done. The child is made through World::current(), which must therefore be the world doing
    // the instantiating.
    const Prefab mark{"skidMark", [](GameObject& root) {
                          root.AddComponent<Seen>().field = 3;
                          World::current().CreateObject("decal", &root.transform());
                      }};
    Handle<GameObject> a = world.Instantiate(mark, {1, 2, 3}, Quaternion::Euler(0, 90, 0));
    Handle<GameObject> b = world.Instantiate(mark);
    // An assertion that stops the test, because the handles are dereferenced right below.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "skidMark(Clone)");
    EXPECT_NE(a.get(), b.get());
    EXPECT_EQ(a->GetComponent<Seen>()->inAwake, 3);
    EXPECT_EQ(a->transform().position(), (Vector3{1, 2, 3}));
    ASSERT_EQ(a->transform().childCount(), 1);
    EXPECT_EQ(a->transform().GetChild(0).gameObject().name(), "decal");
}

TEST_F(Objects, SendMessageReachesNamedOperationsAndLogsMisses) {
    // Has to exist before the messages are sent, so that it can catch the warnings checked at the
    // end.
    LogCapture log;
    Counter& c = world.CreateObject("ADS").AddComponent<Counter>();
    EXPECT_TRUE(world.SendMessage("ADS", "Bump", "reward"));
    EXPECT_EQ(c.bumps, 1);
    EXPECT_EQ(c.last, "reward");
    // Both kinds of miss, an unknown operation and an unknown object, return false and log a
    // warning instead of throwing.
    EXPECT_FALSE(world.SendMessage("ADS", "Nothing", ""));
    EXPECT_FALSE(world.SendMessage("Nobody", "Bump", ""));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no operation Nothing"));
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no active object named \"Nobody\""));
}

TEST_F(Objects, SceneLoadHappensAtFrameEndAndKeptObjectsSurvive) {
    // Registration order gives the build index: Menu is 0 and Level is 1, which the last check
    // relies on.
    world.scenes().Register("Menu", [](World& w) { w.CreateObject("MenuThing"); });
    world.scenes().Register("Level", [](World& w) { w.CreateObject("LevelThing"); });
    world.LoadSceneNow("Menu");
    GameObject& kept = world.CreateObject("ADManager(Clone)");
    Handle<Counter> keptCounter = &kept.AddComponent<Counter>();
    // The object is created while Menu is active, so without this call it would go away with that
    // scene like the other objects.
    world.DontDestroyOnLoad(kept);
    Handle<GameObject> menuThing = world.Find("MenuThing");

    // Asks for the scene change from inside Update, while its own scene is still running.
    // Switching at once would destroy this object in the middle of its own method.
    struct Loader : Behaviour {
        bool seenAfterRequest = false;
        void Update() override {
            SceneManager::LoadScene("Level");
            seenAfterRequest = static_cast<bool>(World::current().Find("MenuThing"));
        }
    };
    Handle<Loader> loader = &world.CreateObject("loader").AddComponent<Loader>();
    // One frame does it all: Update makes the request, and at the end of the frame the old scene's
    // objects go and Level is built. Handles to the destroyed objects then read as empty instead
    // of dangling.
    world.Frame(0.02f);
    EXPECT_FALSE(loader) << "the loader belonged to the old scene";
    EXPECT_FALSE(menuThing);
    EXPECT_TRUE(world.Find("LevelThing"));
    EXPECT_TRUE(keptCounter);
    EXPECT_EQ(world.activeScene().name(), "Level");
    EXPECT_EQ(world.activeScene().buildIndex(), 1);
}

TEST_F(Objects, LoadingAnUnknownSceneIsLoggedAndChangesNothing) {
    LogCapture log;
    world.LoadSceneNow("t", [](World& w) { w.CreateObject("stay"); });
    // A request by name and one by index, neither of which is registered. The frame that follows
    // gives a wrongly accepted request the chance to take effect before the old object is looked
    // up.
    world.LoadScene("Nowhere");
    world.LoadScene(7);
    world.Frame(0.02f);
    EXPECT_TRUE(world.Find("stay"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene named \"Nowhere\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene has build index 7"));
}

TEST_F(Objects, FindObjectOfTypeAndComponentsInChildren) {
    GameObject& root = world.CreateObject("root");
    GameObject& child = world.CreateObject("child", &root.transform());
    GameObject& grandchild = world.CreateObject("grandchild", &child.transform());
    Counter& deep = grandchild.AddComponent<Counter>();
    EXPECT_EQ(root.GetComponentInChildren<Counter>().get(), &deep);
    EXPECT_EQ(world.FindObjectOfType<Counter>().get(), &deep);
    // The search starts at the object itself and not at its parent, so the component's own
    // transform is found first.
    EXPECT_EQ(deep.GetComponentInParent<Transform>().get(), &grandchild.transform());
    // Switching off the middle object hides the grandchild as well, though the grandchild was not
    // switched off itself. The search then skips it unless true is passed to include inactive
    // objects.
    child.SetActive(false);
    EXPECT_FALSE(root.GetComponentInChildren<Counter>());
    EXPECT_EQ(root.GetComponentInChildren<Counter>(true).get(), &deep);
    EXPECT_FALSE(world.FindObjectOfType<Counter>());
    // The path starts below root and does not name it. It still resolves although child is
    // inactive, unlike World::Find.
    EXPECT_EQ(root.transform().Find("child/grandchild"), &grandchild.transform());
}

TEST_F(Objects, EmptyHandleThrowsAndDestroyedComponentReadsEmpty) {
    Handle<Counter> none;
    // An empty handle throws when used, where a plain null pointer would be undefined behaviour.
    EXPECT_THROW(none->Bump(""), MissingReferenceError);
    GameObject& go = world.CreateObject("o");
    Handle<Counter> c = &go.AddComponent<Counter>();
    world.Destroy(*c);
    EXPECT_TRUE(c) << "destroy waits for the end of the frame";
    // Even a frame of zero length carries out pending destruction. The component goes, while the
    // object that held it stays.
    world.Frame(0.0f);
    EXPECT_FALSE(c);
    EXPECT_EQ(go.components().size(), 1u) << "only the transform is left";
}

}  // namespace
}  // namespace ks
