// The application starts the audio system: silent in headless runs, and held while the
// application is paused.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/app/application.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "support/test_world.h"

namespace ks {
namespace {

/// KICKSTAND_AUDIO set (or cleared) for the life of the object.
class AudioEnvironment {
public:
    // Keeps the old value as a copied string, because the pointer from getenv may no longer be
    // valid once setenv has changed the variable. A null value means the variable is removed. The
    // change affects the whole process until the destructor runs.
    explicit AudioEnvironment(const char* value) {
        if (const char* v = std::getenv("KICKSTAND_AUDIO")) saved_ = v;
        if (value)
            ::setenv("KICKSTAND_AUDIO", value, 1);
        else
            ::unsetenv("KICKSTAND_AUDIO");
    }
    ~AudioEnvironment() {
        if (saved_)
            ::setenv("KICKSTAND_AUDIO", saved_->c_str(), 1);
        else
            ::unsetenv("KICKSTAND_AUDIO");
    }

private:
    // Empty when the variable was not set before; the destructor then removes it and does not
    // leave it set to an empty string.
    std::optional<std::string> saved_;
};

AppOptions HeadlessIn(const std::filesystem::path& dir) {
    AppOptions options;
    options.headless = true;
    options.dataDir = dir;
    return options;
}

TEST(ApplicationAudio, HeadlessRunsUseTheSilentBackEndUnlessTheEnvironmentAsksOtherwise) {
    struct Case {
        const char* why;
        bool headless;
        const char* environment;
        AudioBackend expected;
    };
    const Case cases[] = {
        {"headless: no device, and nothing to complain about", true, nullptr, AudioBackend::Silent},
        {"the environment wins over headless (listening to a headless ride)", true, "loopback",
         AudioBackend::Loopback},
        {"the environment wins over a windowed run's device", false, "silent", AudioBackend::Silent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        test::TestWorld folder;
        // Must come before the Application, which picks its back end while it is constructed.
        // Locals are destroyed in reverse order, so the application is gone before the old value
        // returns.
        AudioEnvironment env(c.environment);
        AppOptions options = HeadlessIn(folder.dataDir());
        options.headless = c.headless;
        // Set up ahead of the application so that warnings from its start-up are counted too.
        LogCapture log;
        Application app(options);
        const AudioSystem* audio = app.world().FindSystem<AudioSystem>();
        ASSERT_NE(audio, nullptr) << "the application starts the audio system";
        EXPECT_EQ(audio->backend(), c.expected) << audio->description();
        EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
    }
}

TEST(ApplicationAudio, PausingTheApplicationHoldsSoundsWhereTheyAreAndResumingGoesOn) {
    test::TestWorld folder;
    AudioEnvironment env(nullptr);
    Application app(HeadlessIn(folder.dataDir()));
    AudioSource* loop = nullptr;
    app.world().LoadSceneNow("Test", [&](World& w) {
        // Owned by the scene's world; the pointer is good as long as this scene stays loaded.
        loop = &w.CreateObject("engine").AddComponent<AudioSource>();
        // One channel of 8000 samples at 8000 per second makes a clip of one second. The test
        // plays about half a second in total, so the position never wraps and the times can be
        // compared directly.
        loop->clip = AudioClip::Create("hum", std::vector<float>(8000), 1, 8000);
        loop->loop = true;
    });
    ASSERT_TRUE(loop->isPlaying());
    // Twenty-five steps of 0.01 s should move the sound on by 0.25 s.
    for (int i = 0; i < 25; ++i) app.Step(0.01f);
    const float before = loop->time();
    EXPECT_NEAR(before, 0.25f, 0.02f);

    app.world().SetApplicationPaused(true);
    // Half a second of steps, twice as long as the sound has played so far, so any movement during
    // the pause would be far above the tolerance.
    for (int i = 0; i < 50; ++i) app.Step(0.01f);
    EXPECT_NEAR(loop->time(), before, 1e-4f) << "a paused application hears nothing move on";
    EXPECT_TRUE(loop->isPlaying()) << "paused, not stopped";

    app.world().SetApplicationPaused(false);
    for (int i = 0; i < 25; ++i) app.Step(0.01f);
    // Playback goes on from the held position: neither the paused time is caught up nor does the
    // clip start over.
    EXPECT_NEAR(loop->time(), before + 0.25f, 0.02f);
}

}  // namespace
}  // namespace ks
