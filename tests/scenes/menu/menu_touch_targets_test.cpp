// Every target of the Menu's main panel and of its shop, chest, board and garage pages is a thumb wide
// and inside the safe area, on screens from 4:3 tablets to notched 19.5:9 phones.

#include <set>
#include <string>
#include <vector>

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/safe_area.h"
#include "menu_fixture.h"
#include "scenes/touch_target_checks.h"

namespace kickstand {
namespace {

class MenuTargets : public MenuScene {
protected:
    // Each screen shape loads the menu afresh.
    void SetUp() override {
        ks::AudioSettings silent;
        silent.backend = ks::AudioBackend::Silent;
        tw.world().AddSystem<ks::AudioSystem>(silent);
        RegisterGameScenes(tw.world().scenes());
    }
    void TearDown() override {
        ks::Screen::SetSize(1280, 720);
        ks::Screen::SetDpi(96.0f);
        ks::SafeArea::SetInsets({});
    }
    // The names of the buttons shown now.
    std::vector<std::string> Shown() {
        std::vector<std::string> names;
        std::set<std::string> seen;
        for (ks::Button* b : tw.world().FindObjectsOfType<ks::Button>())
            if (seen.insert(b->name()).second) names.push_back(b->name());
        return names;
    }
};

TEST_F(MenuTargets, EveryTargetIsAThumbWideInsideTheSafeAreaOnEveryScreenShape) {
    const test::TouchScreenCase cases[] = {
        {"4:3 tablet", 2048, 1536, 264.0f, {}},
        {"desktop 16:9", 1920, 1080, 96.0f, {}},
        {"small dense 16:9", 1280, 720, 320.0f, {}},
        {"19.5:9 notch on both sides", 2340, 1080, 420.0f, {90, 90, 0, 30}},
        {"19.5:9 notch on the left", 2400, 1080, 400.0f, {110, 0, 0, 40}},
    };
    struct Page {
        const char* opener;  // pressed on the main panel; null: the main panel itself
        const char* shown;
        std::size_t least;  // targets at least
    };
    const Page pages[] = {
        {nullptr, "Panel1", 0},    {"BShop", "Panel5", 3},        {"BReward", "Panel6", 2},
        {"Pruebas", "Panel2", 26}, {"BGarage", "GaragePanel", 6},
    };
    tw.prefs().SetInt("first", 1);
    for (const test::TouchScreenCase& c : cases) {
        SCOPED_TRACE(c.why);
        ks::Screen::SetSize(c.w, c.h);
        ks::Screen::SetDpi(c.dpi);
        ks::SafeArea::SetInsets(c.insets);
        const ks::Rect safe = ks::SafeArea::Of(static_cast<float>(c.w), static_cast<float>(c.h));
        const float least = c.dpi * 48.0f / 160.0f;
        for (const Page& p : pages) {
            SCOPED_TRACE(p.shown);
            ASSERT_TRUE(tw.world().LoadSceneNow("Menu"));
            tw.Step(2, kDt);
            Tap("Space");
            tw.Simulate(AnimationCameraMenu::kRevealDelay + 0.1f, kDt);
            if (p.opener) tw.Find(p.opener)->GetComponent<ks::Button>()->onClick.Invoke();
            tw.Simulate(0.4f, kDt);
            ASSERT_TRUE(tw.Find(p.shown));
            const std::vector<std::string> names = Shown();
            test::ExpectTargetsUsable(
                names,
                [&](const char* name) {
                    return tw.Find(name)->GetComponent<ks::RectTransform>()->screenRect();
                },
                least, safe);
            EXPECT_GE(names.size(), p.least);
        }
    }
}

}  // namespace
}  // namespace kickstand
