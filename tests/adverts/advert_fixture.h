#pragma once
// A world with the advert service on the shipped settings (shorter videos), a wallet on "MagicCoins",
// and verbs for what a player does: press a video button, watch to the end, press Escape.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "adverts/advert_service.h"
#include "adverts/publisher_stand_in.h"
#include "engine/core/world.h"
#include "engine/ui/text.h"
#include "progress/magic_coins.h"
#include "support/test_world.h"

namespace kickstand::test {

inline AdvertSettings LabSettings() {
    AdvertSettings s = LoadAdvertSettings();
    s.videoSeconds = 2.0f;
    s.interstitialCloseSeconds = 1.0f;
    return s;
}

class AdvertFixture : public ::testing::Test {
public:
    /// Adds the service before anything asks for it; `tune` changes the settings first.
    void SetUpService(const std::function<void(AdvertSettings&)>& tune = {}) {
        AdvertSettings s = LabSettings();
        if (tune) tune(s);
        service = &tw.world().AddSystem<AdvertService>(std::move(s));
    }
    void SetUp() override { SetUpService(); }

    /// Builds the scene: a wallet on "MagicCoins" and whatever `more` adds, with `coins` stored first.
    void Build(int coins, const std::function<void(ks::World&)>& more) {
        tw.prefs().SetInt("coins", coins);
        tw.Build([&](ks::World& w) {
            ks::GameObject& label = w.CreateObject("CoinsLabel");
            ks::Text& text = label.AddComponent<ks::Text>();
            ks::GameObject& o = w.CreateObject(kMagicCoinsObject);
            wallet = &o.AddComponent<MagicCoins>();
            wallet->coinsText = text;
            if (more) more(w);
        });
        tw.Step();
    }

    int StoredCoins() { return tw.prefs().GetInt("coins", 0); }
    /// Runs real-time frames until the advert's countdown is done (the reward event comes).
    void WatchToTheEnd() {
        for (int i = 0; i < 2000 && service->showing() && !service->closable(); ++i) tw.Step();
    }
    void PressEscape() {
        tw.Press("Escape");
        tw.Step();
        tw.Release("Escape");
        tw.Step();
    }

    ks::test::TestWorld tw;
    AdvertService* service = nullptr;
    ks::Handle<MagicCoins> wallet;
};

}  // namespace kickstand::test
