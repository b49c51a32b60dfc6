// Choosing the back end: configuration, the environment variable, and what happens when a device
// does not open.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "silent_audio.h"

namespace ks::test {
namespace {

/// Sets (or clears) KICKSTAND_AUDIO and the configured settings for one test, restoring both after.
class AudioChoice : public ::testing::Test {
protected:
    // Each test starts with the variable unset, whatever the machine has. The value is copied
    // before unsetenv, which may invalidate the pointer, and an empty optional records that it was
    // not set at all.
    AudioChoice() {
        if (const char* v = std::getenv("KICKSTAND_AUDIO")) saved_ = v;
        ::unsetenv("KICKSTAND_AUDIO");
    }
    ~AudioChoice() override {
        if (saved_)
            ::setenv("KICKSTAND_AUDIO", saved_->c_str(), 1);
        else
            ::unsetenv("KICKSTAND_AUDIO");
        // The configured settings are static as well, so they go back to the defaults or the next
        // test would inherit this one's back end.
        AudioSystem::Configure(AudioSettings{});
    }
    std::optional<std::string> saved_;
};

TEST(AudioBackendNames, ParseTheNamesTheEnvironmentUses) {
    // Upper and lower case are treated alike. An unknown or empty name gives nullopt, which leaves
    // the choice of a fallback to the caller.
    EXPECT_EQ(ParseAudioBackend("silent"), AudioBackend::Silent);
    EXPECT_EQ(ParseAudioBackend("Device"), AudioBackend::Device);
    EXPECT_EQ(ParseAudioBackend("LOOPBACK"), AudioBackend::Loopback);
    EXPECT_EQ(ParseAudioBackend("auto"), AudioBackend::Auto);
    EXPECT_EQ(ParseAudioBackend("quiet"), std::nullopt);
    EXPECT_EQ(ParseAudioBackend(""), std::nullopt);
}

TEST_F(AudioChoice, TheEnvironmentVariableWinsOverTheApplicationsChoice) {
    AudioSystem::Configure(AudioBackend::Device);
    EXPECT_EQ(AudioSystem::EffectiveSettings().backend, AudioBackend::Device);
    ::setenv("KICKSTAND_AUDIO", "silent", 1);
    // The variable is read at each call and not once at start, so setting it after Configure still
    // takes effect.
    EXPECT_EQ(AudioSystem::EffectiveSettings().backend, AudioBackend::Silent);

    // The world comes after setenv because the audio system picks its back end when it is created.
    // With Device configured, a silent back end here shows that the variable was followed.
    TestWorld t;
    EXPECT_EQ(t.world().System<AudioSystem>().backend(), AudioBackend::Silent) << "created on first use";
}

TEST_F(AudioChoice, AnUnknownEnvironmentValueIsLoggedAndIgnored) {
    AudioSystem::Configure(AudioBackend::Silent);
    ::setenv("KICKSTAND_AUDIO", "loud", 1);
    // The capture has to exist before EffectiveSettings runs, as the warning is written during
    // that call.
    LogCapture log;
    EXPECT_EQ(AudioSystem::EffectiveSettings().backend, AudioBackend::Silent);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "KICKSTAND_AUDIO=\"loud\""));
}

TEST_F(AudioChoice, ADeviceThatDoesNotOpenGivesTheSilentBackEndWithOneLineAndSoundsStillKeepState) {
    AudioSettings settings;
    settings.backend = AudioBackend::Device;
    settings.deviceName = "no such sound card";
    TestWorld t;
    AudioSystem& audio = t.world().AddSystem<AudioSystem>(settings);
    EXPECT_EQ(audio.backend(), AudioBackend::Silent);
    // Warnings and errors are added up, so the failed device may be reported once in all and not
    // once at each level.
    EXPECT_EQ(t.log().Count(LogLevel::Warning) + t.log().Count(LogLevel::Error), 1) << t.Problems();
    EXPECT_TRUE(t.log().Contains(LogLevel::Warning, "no such sound card"));

    AudioSource* s = nullptr;
    t.Build([&](World& w) {
        s = &w.CreateObject("speaker").AddComponent<AudioSource>();
        s->clip = ClipOfLength(0.5f);
    });
    EXPECT_TRUE(s->isPlaying());
    // The 0.5 s clip ends within these 0.6 s, so the silent back end keeps time although nothing
    // is heard.
    t.Simulate(0.6f);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_EQ(t.log().Count(LogLevel::Warning), 1) << "logged once, not per sound";
}

TEST_F(AudioChoice, TheDefaultDeviceOpensOrFallsBackButNeverFails) {
    // With ALSOFT_DRIVERS=null OpenAL opens a null device; on a machine without sound the ALSA
    // device fails and the silent back end takes over. Either way sounds keep their state.
    AudioSettings settings;
    settings.backend = AudioBackend::Auto;
    TestWorld t;
    AudioSystem& audio = t.world().AddSystem<AudioSystem>(settings);
    // Auto is only a request. Once created, the system reports the back end it settled on.
    EXPECT_NE(audio.backend(), AudioBackend::Auto);
    // None if the device opened, one if it fell back to silence.
    EXPECT_LE(t.log().Count(LogLevel::Warning), 1);
    AudioSource* s = nullptr;
    t.Build([&](World& w) {
        s = &w.CreateObject("speaker").AddComponent<AudioSource>();
        s->clip = ClipOfLength(1.0f);
        // A looping clip cannot run out during the test, so the check below holds whichever back
        // end keeps the time.
        s->loop = true;
    });
    t.Simulate(0.2f);
    EXPECT_TRUE(s->isPlaying()) << audio.description();
}

}  // namespace
}  // namespace ks::test
