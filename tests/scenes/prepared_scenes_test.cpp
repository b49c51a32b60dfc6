// A scene's preparation starts exactly the surfaces its build then asks for: none is made for nothing,
// and the scene built from prepared surfaces holds the same objects as one built without.

#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/render/procedural_textures.h"
#include "scenes/game_scenes.h"
#include "support/test_world.h"

namespace kickstand {
namespace {

int ObjectCount(ks::test::TestWorld& tw) {
    int n = 0;
    tw.world().ForEachObject([&](const ks::GameObject&) { ++n; });
    return n;
}

TEST(PreparedScenes, TheBuildTakesEverySurfaceThePreparationStarted) {
    for (const char* scene : {"Menu", "TestTrack"}) {
        SCOPED_TRACE(scene);
        int counts[2] = {0, 0};
        for (const bool prepared : {false, true}) {
            ks::test::TestWorld tw;
            ks::AudioSettings silent;
            silent.backend = ks::AudioBackend::Silent;
            tw.world().AddSystem<ks::AudioSystem>(silent);
            RegisterGameScenes(tw.world().scenes());
            const ks::SceneRegistry::Entry* entry = tw.world().scenes().Find(scene);
            ASSERT_NE(entry, nullptr);
            ASSERT_TRUE(entry->prepare) << "the scene has a preparation";
            ASSERT_EQ(ks::ProceduralTextures::PreparedWaiting(), 0);
            if (prepared) {
                entry->prepare();
                EXPECT_GT(ks::ProceduralTextures::PreparedWaiting(), 0);
            }
            ASSERT_TRUE(tw.world().LoadSceneNow(scene));
            EXPECT_EQ(ks::ProceduralTextures::PreparedWaiting(), 0) << "every prepared surface was taken";
            counts[prepared] = ObjectCount(tw);
        }
        EXPECT_EQ(counts[0], counts[1]);
    }
}

}  // namespace
}  // namespace kickstand
