// The Menu's adverts: the video button pays the rewarded video's 250 coins at its end, the settings
// panel's service buttons are answered by the publisher and open their pages, the home page keeps its
// advert manager, and with adverts off the video button is invisible and inert.

#include <string>
#include <vector>

#include "adverts/ad_managers.h"
#include "adverts/advert_service.h"
#include "adverts/advert_views.h"
#include "engine/app/open_address.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "menu_fixture.h"

namespace kickstand {
namespace {

// Puts the advert service, the starting coins and a recording address opener in place, and only
// then lets the base fixture open the menu, so the page finds them from its first frame. Tests act
// through Press and read the outcome from the service, the preferences or the recorded addresses.
class MenuAdverts : public MenuScene {
protected:
    void SetUp() override {
        AdvertSettings s = LoadAdvertSettings();
        // A two-second video keeps the simulated wait short.
        s.videoSeconds = 2.0f;
        s.enabled = enabled;
        service = &tw.world().AddSystem<AdvertService>(std::move(s));
        tw.prefs().SetInt("coins", 100);
        // Addresses are recorded instead of opened, and true reports success to the caller. The
        // function captures this fixture, so TearDown has to replace it before the fixture is
        // gone.
        ks::SetAddressOpener([this](const std::string& a) {
            opened.push_back(a);
            return true;
        });
        MenuScene::SetUp();
        ChooseEnglishAndWatchTheFlight();
    }
    void TearDown() override { ks::SetAddressOpener({}); }
    // Invokes the click handler directly, without focus or pointer, then steps two frames for the
    // result to appear. A failed assertion leaves this helper only, not the calling test.
    void Press(std::string_view name) {
        ks::Handle<ks::GameObject> o = tw.Find(name);
        ASSERT_TRUE(o) << name;
        o->GetComponent<ks::Button>()->onClick.Invoke();
        tw.Step(2, kDt);
    }

    // Read during SetUp, so a derived fixture has to change it before calling the base version.
    bool enabled = true;
    AdvertService* service = nullptr;
    std::vector<std::string> opened;
};

TEST_F(MenuAdverts, TheVideoButtonPays250AtTheVideosEndOnly) {
    Press("VideoButton");
    ASSERT_TRUE(service->showing());
    EXPECT_TRUE(tw.Find(kFullScreenAdvertObject));
    // One second is half of the video, so a payment made at the start would already show in the
    // balance.
    tw.Simulate(1.0f, kDt);
    EXPECT_EQ(tw.prefs().GetInt("coins"), 100) << "nothing is paid as the video starts";
    // Waits until the advert may be closed, with 2000 steps as a limit against hanging. The ten
    // frames after it give the payment time to arrive: 100 + 250 = 350, before the close button is
    // pressed.
    for (int i = 0; i < 2000 && service->showing() && !service->closable(); ++i) tw.Step(1, kDt);
    tw.Step(10, kDt);
    EXPECT_EQ(tw.prefs().GetInt("coins"), 350);
    Press(kAdvertCloseObject);
    EXPECT_FALSE(service->showing());
    // The label on the page must follow the stored balance, not just the preference itself.
    EXPECT_EQ(tw.Find("Balance")->GetComponentInChildren<ks::Text>()->text, "350");
    EXPECT_TRUE(tw.Find(kAdManagerTemplate)) << "the home page's advert manager";
    EXPECT_TRUE(tw.Problems().empty()) << tw.Problems();
}

TEST_F(MenuAdverts, TheSettingsServiceButtonsAreAnsweredAndOpenTheirPages) {
    Press("Settings");
    ASSERT_TRUE(tw.Find("Panel3"));
    tw.Step(3, kDt);  // the publisher answers a frame later
    ks::Handle<ks::GameObject> mail = tw.Find("Mail");
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->GetComponent<ks::Text>()->text, "客服邮箱：support@kickstand.example");
    for (const char* shown : {"MoreGamesButton", "PrivacyPolicyButton", "AccountCancellationButton"})
        EXPECT_TRUE(tw.Find(shown)) << shown;
    Press("PrivacyPolicyButton");
    Press("MoreGamesButton");
    Press("AccountCancellationButton");
    // Addresses are recorded in the order of the presses, so the indices below match the three
    // calls above.
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[0], "https://kickstand.example/privacy");
    EXPECT_EQ(opened[1], "https://kickstand.example/games");
    // Only the beginning is compared, which leaves room for a subject or body after the mail
    // address.
    EXPECT_TRUE(opened[2].starts_with("mailto:support@kickstand.example")) << opened[2];
    EXPECT_TRUE(tw.Problems().empty()) << tw.Problems();
}

class MenuAdvertsOff : public MenuAdverts {
protected:
    // The flag is set first because the base SetUp copies it into the settings it hands to the
    // service.
    void SetUp() override {
        enabled = false;
        MenuAdverts::SetUp();
    }
};

TEST_F(MenuAdvertsOff, LeaveTheVideoButtonInvisibleAndInert) {
    ks::Handle<ks::GameObject> video = tw.Find("VideoButton");
    ASSERT_TRUE(video);
    EXPECT_FALSE(video->GetComponent<ks::Button>()->interactable);
    ASSERT_TRUE(video->GetComponent<ks::CanvasGroup>());
    EXPECT_EQ(video->GetComponent<ks::CanvasGroup>()->alpha, 0.0f);
    // Walks the focus around the place of the button; an invisible button that could still take
    // the focus would look to the player as if the focus had been lost.
    Tap("Up");
    Tap("Up");
    Tap("Right");
    Tap("Down");
    EXPECT_NE(Focused(), "VideoButton") << "the focus passes over it";
    // The handler is called although the button is not interactable, to prove that it does nothing
    // by itself: no video starts and the coins stay at 100.
    video->GetComponent<ks::Button>()->onClick.Invoke();
    tw.Simulate(1.0f, kDt);
    EXPECT_FALSE(service->showing());
    EXPECT_EQ(tw.prefs().GetInt("coins"), 100);
    EXPECT_TRUE(tw.Find("BSchool")) << "the menu works the same";
}

}  // namespace
}  // namespace kickstand
