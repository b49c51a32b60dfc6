/*
 * Checks that a singleton reached through its own type or its base is one object, and that
 * AssetsManager resolves names to registered templates or to data files and remembers both hits
 * and misses.
 */
#include "progress/assets_manager.h"

#include <gtest/gtest.h>

#include "engine/core/game_object.h"

namespace kickstand {
namespace {

struct Plain : Singleton2<Plain> {
    int value = 0;
};

TEST(Singleton2, EveryReaderGetsTheOneInstance) {
    Plain::Instance().value = 5;
    EXPECT_EQ(&Plain::Instance(), &Singleton2<Plain>::Instance());
    EXPECT_EQ(Plain::Instance().value, 5);
}

TEST(AssetsManager, FindsTemplatesAndDataFilesAndCachesMisses) {
    int builds = 0;
    // Registration comes before the first lookup of the name, since a lookup that finds nothing is
    // cached.
    AssetsManager::RegisterTemplate({"TestHint", [&builds](ks::GameObject&) { ++builds; }});
    AssetsManager& assets = AssetsManager::Instance();

    const auto hint = assets.GetAsset("TestHint");
    ASSERT_TRUE(hint->prefab.has_value());
    EXPECT_EQ(hint->prefab->name, "TestHint");
    EXPECT_EQ(assets.GetAsset("TestHint").get(), hint.get()) << "loaded once";

    const auto bike = assets.GetAsset("bike/bike");
    ASSERT_TRUE(bike->text.has_value()) << "data files load without their extension";
    EXPECT_NE(bike->text->find('{'), std::string::npos);

    const auto missing = assets.GetAsset("NoSuchThing");
    EXPECT_FALSE(missing->found());
    // The miss is already cached here, so registering the template afterwards must not make the
    // name resolvable.
    AssetsManager::RegisterTemplate({"NoSuchThing", [](ks::GameObject&) {}});
    EXPECT_FALSE(assets.GetAsset("NoSuchThing")->found()) << "a miss stays cached";

    EXPECT_FALSE(assets.GetAsset("../CMakeLists.txt")->found()) << "names never climb out of the data";
}

}  // namespace
}  // namespace kickstand
