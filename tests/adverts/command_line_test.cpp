// --no-adverts turns the advert service off for the run, whatever the settings file says.

#include <gtest/gtest.h>

#include <filesystem>

#include "adverts/advert_service.h"
#include "engine/app/application.h"

namespace kickstand {
namespace {

TEST(AdvertsCommandLine, NoAdvertsTurnsTheServiceOff) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kickstand-no-adverts-test";
    for (const bool off : {false, true}) {
        ks::AppOptions o;
        o.headless = true;
        o.dataDir = dir;
        o.noAdverts = off;
        ks::Application app(o);
        const AdvertService service;
        EXPECT_EQ(service.enabled(), !off) << (off ? "with" : "without") << " --no-adverts";
        EXPECT_FALSE(service.CanLoadRewarded(service.settings().rewardedId) && off);
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace kickstand
