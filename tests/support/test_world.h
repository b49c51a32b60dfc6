#pragma once
// A world for tests: a scene built from a lambda, frames stepped with a chosen frame time,
// captured log lines and a private data folder.

#include <filesystem>
#include <functional>

#include "engine/app/input_system.h"
#include "engine/app/prefs_system.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ks::test {

class TestWorld {
public:
    TestWorld();
    ~TestWorld();
    TestWorld(const TestWorld&) = delete;
    TestWorld& operator=(const TestWorld&) = delete;

    World& world() { return world_; }
    LogCapture& log() { return log_; }
    /// A fresh folder removed with the fixture.
    const std::filesystem::path& dataDir() const { return dataDir_; }

    /// Replaces the scene by one built by this lambda; its creation hooks run after it.
    void Build(const std::function<void(World&)>& builder, const std::string& sceneName = "Test");
    /// Runs frames of dt seconds.
    void Step(int frames = 1, float dt = 0.02f);
    /// Runs frames of dt seconds until this much game time has passed.
    void Simulate(float seconds, float dt = 0.02f);

    Handle<GameObject> Find(std::string_view name) { return world_.Find(name); }

    /// Scripted input: the key goes down or up at the start of the next frame.
    void Press(std::string_view key);
    void Release(std::string_view key);
    InputState& input() { return world_.System<InputSystem>().state(); }
    /// The preference store of this world (a file in dataDir()).
    PrefStore& prefs() { return world_.System<PrefsSystem>().store(); }
    /// Errors and warnings logged so far, one per line (for failure messages).
    std::string Problems() const;

private:
    std::filesystem::path dataDir_;
    World world_;
    LogCapture log_;
};

}  // namespace ks::test
