// The start scene's preparation (its slow work started on workers) runs once, before the scene is
// built; other scenes' preparations do not run.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/application.h"
#include "support/test_world.h"

namespace ks {
namespace {

TEST(ScenePreparation, TheStartScenesRunsOnceBeforeItIsBuiltAndNoOtherScenes) {
    test::TestWorld folder;
    AppOptions options;
    options.headless = true;
    options.dataDir = folder.dataDir();
    options.frames = 2;
    options.scene = "Track";
    Application app(options);
    std::vector<std::string> calls;
    app.world().scenes().Register(
        "Menu", [&](World&) { calls.push_back("build Menu"); }, [&] { calls.push_back("prepare Menu"); });
    app.world().scenes().Register(
        "Track", [&](World&) { calls.push_back("build Track"); }, [&] { calls.push_back("prepare Track"); });
    ASSERT_EQ(app.Run(), 0);
    EXPECT_EQ(calls, (std::vector<std::string>{"prepare Track", "build Track"}));
}

}  // namespace
}  // namespace ks
