/*
 * Gives each test a World with input and preferences, the latter kept in a temporary folder of its
 * own. Keys are only queued, so they need a Step or Simulate afterwards to take effect. The stderr
 * log level is global: the constructor raises it to Warning and the destructor sets Info.
 */
#include "support/test_world.h"

#include <unistd.h>

#include "engine/store/data_directory.h"

#include <atomic>
#include <cmath>
#include "engine/store/data_directory.h"

namespace ks::test {

namespace {
// The process id separates test programs running at once, the counter the worlds within one.
std::filesystem::path FreshFolder() {
    static std::atomic<int> counter{0};
    auto dir = std::filesystem::temp_directory_path() /
               ("kickstand-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}
}  // namespace

TestWorld::TestWorld() : dataDir_(FreshFolder()) {
    Log::SetStderrLevel(LogLevel::Warning);
    world_.AddSystem<InputSystem>();
    world_.AddSystem<PrefsSystem>(PrefsFileIn(dataDir_));
}

void TestWorld::Press(std::string_view key) {
    world_.System<InputSystem>().Enqueue(KeyDown{Key::Named(key)});
}
void TestWorld::Release(std::string_view key) {
    world_.System<InputSystem>().Enqueue(KeyUp{Key::Named(key)});
}

TestWorld::~TestWorld() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
    Log::SetStderrLevel(LogLevel::Info);
}

void TestWorld::Build(const std::function<void(World&)>& builder, const std::string& sceneName) {
    world_.LoadSceneNow(sceneName, builder);
}

void TestWorld::Step(int frames, float dt) {
    for (int i = 0; i < frames; ++i) world_.Frame(dt);
}

void TestWorld::Simulate(float seconds, float dt) {
    // Part frames round up: 0.05 s at 0.02 is 2.5, so 3 frames. The small slack keeps a quotient
    // just above 5 from becoming 6.
    Step(static_cast<int>(std::ceil(seconds / dt - 1e-4f)), dt);
}

std::string TestWorld::Problems() const {
    std::string out;
    for (const LogLine& l : log_.lines())
        if (l.level != LogLevel::Info) out += std::string(ToString(l.level)) + ": " + l.text + "\n";
    return out;
}

}  // namespace ks::test
