#pragma once
// The AdvertLab loaded headless: the advert service on the shipped settings with a short video, the
// bike's published values fresh, and the lab's parts at hand.

#include <gtest/gtest.h>

#include <functional>

#include "adverts/advert_service.h"
#include "adverts/break_gate.h"
#include "bike/my_bike.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "scenes/advert_lab/advert_lab.h"
#include "support/test_world.h"

namespace kickstand::test {

class AdvertLabRun {
public:
    explicit AdvertLabRun(const std::function<void(AdvertSettings&)>& tune = {}, int coins = 100) {
        MyBike::published = {};
        AdvertSettings s = LoadAdvertSettings();
        s.videoSeconds = 2.0f;
        if (tune) tune(s);
        service = &tw.world().AddSystem<AdvertService>(std::move(s));
        tw.prefs().SetInt("coins", coins);
        RegisterAdvertLab(tw.world().scenes());
        tw.Build(BuildAdvertLab, kAdvertLabScene);
        tw.Simulate(1.5f);  // the bike settles on its wheels
    }
    /// Presses the button on that object, as a tap would.
    void Click(std::string_view buttonObject) {
        ks::Handle<ks::GameObject> o = tw.Find(buttonObject);
        ASSERT_TRUE(o) << buttonObject;
        o->GetComponent<ks::Button>()->onClick.Invoke();
        tw.Step();
    }
    /// Waits until the bike stands (a restart drops it back on its wheels).
    void Settle() {
        for (int i = 0; i < 500 && BikeInMotion(tw.world()); ++i) tw.Step();
    }
    void WatchToTheEnd() {
        for (int i = 0; i < 2000 && service->showing() && !service->closable(); ++i) tw.Step();
    }
    int StoredCoins() { return tw.prefs().GetInt("coins", 0); }

    ks::test::TestWorld tw;
    AdvertService* service = nullptr;
};

}  // namespace kickstand::test
