// The application's systems in the frame: input before the hooks, saved state flushed on time.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/store/data_directory.h"
#include "engine/store/prefs.h"
#include "support/test_world.h"

namespace ks {
namespace {

// What another process would read from the file right now.
int OnDisk(const std::filesystem::path& dir, const char* key) {
    // A new store reads the file itself, so a change still held in the world's own store does not
    // show. A key missing from the file gives -1.
    PrefStore reader(PrefsFileIn(dir));
    return reader.GetInt(key, -1);
}

TEST(PrefsSystem, ChangesReachTheFileWithinASecondAndAtSceneLoadAndPause) {
    test::TestWorld t;
    t.Build([](World&) {});
    Prefs::SetInt("coins", 5);
    t.Step(10, 0.05f);
    EXPECT_EQ(OnDisk(t.dataDir(), "coins"), -1) << "half a second: still in memory";
    // The first 10 frames make 0.5 s and these 12 add 0.6 s, so 1.1 s have passed and the
    // one-second limit is behind.
    t.Step(12, 0.05f);
    EXPECT_EQ(OnDisk(t.dataDir(), "coins"), 5);

    Prefs::SetInt("coins", 6);
    t.Build([](World&) {}, "Next");
    EXPECT_EQ(OnDisk(t.dataDir(), "coins"), 6) << "a scene load flushes";

    Prefs::SetInt("coins", 7);
    // No Step stands between the change and the check, so the write has to come from the pause and
    // not from the timer.
    t.world().SetApplicationPaused(true);
    EXPECT_EQ(OnDisk(t.dataDir(), "coins"), 7) << "pausing flushes";
}

TEST(InputSystem, KeysReachHooksInTheFrameAfterThePress) {
    struct Reader : Behaviour {
        bool sawDown = false;
        float axis = 0.0f;
        void Update() override {
            // The or keeps a press seen in any of the five frames, since later frames no longer
            // report the key as newly down.
            sawDown = sawDown || Input::GetKeyDown("Up");
            axis = Input::GetAxis("Vertical");
        }
    };
    test::TestWorld t;
    Reader* r = nullptr;
    t.Build([&](World& w) { r = &w.CreateObject("r").AddComponent<Reader>(); });
    t.Press("Up");
    t.Step(5, 0.02f);
    EXPECT_TRUE(r->sawDown);
    EXPECT_NEAR(r->axis, 0.3f, 1e-4f) << "5 frames of 0.02 s at sensitivity 3";
    t.Release("Up");
    // Five frames bring the axis from 0.3 back to 0, as many as it took to rise.
    t.Step(5, 0.02f);
    EXPECT_NEAR(r->axis, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace ks
