// The publisher layer: the calls the game makes and when, the stand-in's answers and what the game
// does with them, and the answers it refuses.

#include <gtest/gtest.h>

#include "advert_fixture.h"
#include "adverts/ad_managers.h"
#include "adverts/button_open_ad.h"
#include "adverts/jump_scene_open_ad.h"
#include "adverts/open_ad.h"
#include "adverts/service_buttons.h"
#include "adverts/ui_manager.h"
#include "engine/app/open_address.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"

namespace kickstand::test {
namespace {

class PublisherTest : public AdvertFixture {
public:
    // The base adds the service first. Addresses the buttons open are then recorded in `opened`
    // instead of reaching a browser or mail program.
    void SetUp() override {
        AdvertFixture::SetUp();
        ks::SetAddressOpener([this](const std::string& a) {
            opened.push_back(a);
            return true;
        });
    }
    // The opener captured `this`, so it must go before the fixture is destroyed.
    void TearDown() override { ks::SetAddressOpener({}); }

    PublisherStandIn& standIn() { return service->standIn(); }
    std::vector<std::string> Calls() {
        std::vector<std::string> out;
        for (const PublisherStandIn::Record& r : standIn().calls()) out.push_back(r.method);
        return out;
    }
    /// One panel with a JumpSceneOpenAD, inactive until opened.
    ks::Handle<JumpSceneOpenAD> BuildPanel(const std::function<void(JumpSceneOpenAD&)>& set) {
        ks::Handle<JumpSceneOpenAD> j;
        Build(0, [&](ks::World& w) {
            ks::GameObject& panel = w.CreateObject("Panel");
            // Made inactive before the component is added and `set` runs, so the first opening is
            // the test's own and sees the chosen flags.
            panel.SetActive(false);
            j = &panel.AddComponent<JumpSceneOpenAD>();
            set(*j);
        });
        return j;
    }
    // Opens and shuts within one frame. The trigger calls are made during SetActive(true), as the
    // test reads them without stepping.
    void Open(JumpSceneOpenAD& j) {
        j.gameObject().SetActive(true);
        j.gameObject().SetActive(false);
    }

    std::vector<std::string> opened;
};

TEST_F(PublisherTest, PanelsCallTheirTriggersWhenTheyOpen) {
    struct Case {
        const char* why;
        std::function<void(JumpSceneOpenAD&)> set;
        int openings;
        std::vector<std::string> calls;
    };
    // The second row traces the count: indexMax is 2 and index starts at 0, so 2 - 0 + 1 = 3
    // openings are swallowed and just the last of the four calls. In the third row OpenPaus comes
    // first in the trigger order and uses up the suppression, which leaves OpenLose to call within
    // the same opening.
    const Case cases[] = {
        {"win, not suppressed: every opening",
         [](JumpSceneOpenAD& j) { j.win = true; },
         2,
         {"OpenWin", "OpenWin"}},
        {"gameUI suppressed for indexMax - index + 1 openings",
         [](JumpSceneOpenAD& j) {
             j.gameUI = true;
             j.isOpen = true;
             j.indexMax = 2;
         },
         4,
         {"OpenGameUI"}},
        {"a suppression consumed by an earlier trigger lets the later ones call",
         [](JumpSceneOpenAD& j) {
             j.isOpen = true;
             j.paus = true;
             j.lose = true;
         },
         1,
         {"OpenLose"}},
        {"all eleven in order",
         [](JumpSceneOpenAD& j) {
             // Each table entry holds a pointer to its flag member, so this turns on whatever the
             // table lists; the expected names therefore also pin the table's order.
             for (const JumpSceneOpenAD::Trigger& t : JumpSceneOpenAD::kTriggers) j.*t.flag = true;
         },
         1,
         {"OpenPlayScene", "OpenPaus", "HomePage", "OpenGameUI", "PlayerDeath", "OpenSet", "OpenQuit",
          "OpenChapter", "OpenWin", "OpenLose", "OpenDifficultySelect"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ks::Handle<JumpSceneOpenAD> j = BuildPanel(c.set);
        standIn().ClearCalls();
        for (int i = 0; i < c.openings; ++i) Open(*j);
        EXPECT_EQ(Calls(), c.calls);
        for (const PublisherStandIn::Record& r : standIn().calls()) EXPECT_TRUE(r.arguments.empty());
    }
}

TEST_F(PublisherTest, TheHomePageSaysHomePageOnceAProcessRunThenReturnHomePage) {
    // The manager object is copied from a template, which has to be registered before the first
    // scene asks for it.
    RegisterAdvertTemplates();
    for (int visit = 0; visit < 2; ++visit) {
        Build(0, [](ks::World& w) { w.CreateObject("Home").AddComponent<AddADManager>(); });
        tw.world().LoadSceneNow("Elsewhere", [](ks::World&) {});
    }
    EXPECT_EQ(Calls(), (std::vector<std::string>{"HomePage", "ReturnHomePage"}));
    ks::Handle<ks::GameObject> kept = tw.Find(kAdManagerTemplate);
    ASSERT_TRUE(kept) << "the copy lives on across scene loads";
    EXPECT_TRUE(kept->GetComponent<ShowBoxTimer>());
    EXPECT_EQ(ShowBoxTimer::instance.get(), kept->GetComponent<ShowBoxTimer>().get());
    // Scene loads do not remove the copy, so the test does; the step after it lets the destroy
    // take effect.
    tw.world().Destroy(*kept);
    tw.Step();
}

TEST_F(PublisherTest, Show30sComesAfterEvery30SecondsOfGameTime) {
    ks::Handle<Add30AD> add;
    Build(0, [&](ks::World& w) { add = &w.CreateObject("Add30AD").AddComponent<Add30AD>(); });
    standIn().ClearCalls();
    // Build has already run a frame, which may have counted; starting from 0 makes the 1500 frames
    // of 0.02 s end at 30.0 s.
    add->addAD = 0.0f;
    tw.Step(1500);  // 30.0 s
    EXPECT_EQ(standIn().Count("Show30s"), 0) << "not at 30.0 s: more than 30 s must have passed";
    // One frame more brings 30.02 s, the first total above the limit.
    tw.Step();
    EXPECT_EQ(standIn().Count("Show30s"), 1);
    ks::Time::SetTimeScale(0.0f);
    // 3000 frames are 60 s of unscaled time, enough for a further call if the count ignored the
    // time scale.
    tw.Step(3000);
    EXPECT_EQ(standIn().Count("Show30s"), 1) << "a paused game counts no time";
    ks::Time::SetTimeScale(1.0f);
    tw.Simulate(30.02f);
    EXPECT_EQ(standIn().Count("Show30s"), 2);
}

TEST_F(PublisherTest, AFailingCallIsLoggedAndTheHookGoesOn) {
    // The record still includes a call that fails, which is how the test sees that it was tried.
    standIn().failing = {"Show30s"};
    ks::Handle<Add30AD> add;
    Build(0, [&](ks::World& w) { add = &w.CreateObject("Add30AD").AddComponent<Add30AD>(); });
    // Shortened so that 0.6 s holds one call. The restart at just over 0.5 s leaves about 0.1 s on
    // the count, hence the bound of 0.2.
    add->showTime = 0.5f;
    tw.Simulate(0.6f);
    EXPECT_EQ(standIn().Count("Show30s"), 1);
    EXPECT_LT(add->addAD, 0.2f) << "the count restarted after the failed call";
    // Five frames are 0.1 s, too short for the next regular call; a further one here would mean
    // the failure had not restarted the count.
    tw.Step(5);
    EXPECT_EQ(standIn().Count("Show30s"), 1) << "not again on every frame";
    EXPECT_TRUE(tw.log().Contains(ks::LogLevel::Error, "Publisher call Show30s failed"));
}

TEST_F(PublisherTest, ButtonsCallTheirMethodsByName) {
    ks::Handle<ks::Button> shop, pause;
    Build(0, [&](ks::World& w) {
        shop = &w.CreateObject("ShopButton").AddComponent<ks::Button>();
        pause = &w.CreateObject("PauseButton").AddComponent<ks::Button>();
        ButtonOpenAD& b = w.CreateObject("ButtonOpenAD").AddComponent<ButtonOpenAD>();
        // `shop` sits in both entries, so one press of it calls OpenShop and then OpenPaus;
        // `pause` adds the second OpenPaus.
        b.buttons = {{"OpenShop", true, false, {shop}}, {"OpenPaus", false, true, {pause, shop}}};
    });
    standIn().ClearCalls();
    shop->onClick.Invoke();
    pause->onClick.Invoke();
    EXPECT_EQ(Calls(), (std::vector<std::string>{"OpenShop", "OpenPaus", "OpenPaus"}));
}

class ServiceButtonsTest : public PublisherTest {
public:
    // The order of creation fixes the order of the recorded calls: the mail button first, the
    // policy button second.
    void BuildButtons() {
        Build(0, [&](ks::World& w) {
            ks::GameObject& mail = w.CreateObject("EmailButton");
            mail.AddComponent<ks::Button>();
            email = &mail.AddComponent<EmailManager>();
            ks::GameObject& label = w.CreateObject("EmailNum", &mail.transform());
            email->EmailNum = label.AddComponent<ks::Text>();
            ks::GameObject& p = w.CreateObject("PolicyButton");
            p.AddComponent<ks::Button>();
            policy = &p.AddComponent<PolicyManager>();
            ks::GameObject& m = w.CreateObject("MoreGameButton");
            m.AddComponent<ks::Button>();
            more = &m.AddComponent<MoreGameManager>();
            ks::GameObject& z = w.CreateObject("ZhuxiaoButton");
            z.AddComponent<ks::Button>();
            zhuxiao = &z.AddComponent<ZhuxiaoManager>();
        });
    }
    ks::Handle<EmailManager> email;
    ks::Handle<PolicyManager> policy;
    ks::Handle<MoreGameManager> more;
    ks::Handle<ZhuxiaoManager> zhuxiao;
};

TEST_F(ServiceButtonsTest, TheStandInAnswersFromTheSettingsAFrameLater) {
    BuildButtons();
    // A copy, taken before the frame in which the answers are checked. The first two arguments of
    // a call name the object and the operation its answer is delivered to.
    const std::vector<PublisherStandIn::Record> calls = standIn().calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].method, "SetEmail");
    EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{"EmailButton", "setEmail", "-1"}));
    EXPECT_EQ(calls[1].arguments, (std::vector<std::string>{"PolicyButton", "setPolicy", "-1"}));
    tw.Step();
    EXPECT_EQ(email->EmailNum->text, "客服邮箱：support@kickstand.example");
    EXPECT_FALSE(email->GetComponent<ks::Button>()->enabled()) << "the mail button is a label";
    EXPECT_TRUE(policy->gameObject().activeSelf());

    policy->GetComponent<ks::Button>()->onClick.Invoke();
    more->GetComponent<ks::Button>()->onClick.Invoke();
    zhuxiao->GetComponent<ks::Button>()->onClick.Invoke();
    EXPECT_EQ(opened, (std::vector<std::string>{
                          "https://kickstand.example/privacy", "https://kickstand.example/games",
                          "mailto:support@kickstand.example?subject=Account%20cancellation"}));
}

TEST_F(ServiceButtonsTest, WithoutAnAddressTheButtonHides) {
    // Changed before the buttons are built, because they ask for their answers while the scene
    // comes up.
    AdvertSettings noPolicy = service->settings();
    noPolicy.policyAddress.clear();
    service->SetSettings(noPolicy);
    BuildButtons();
    tw.Step();
    EXPECT_FALSE(policy->gameObject().activeSelf());
    EXPECT_TRUE(tw.log().Contains("隐藏PolicyButton"));
    EXPECT_TRUE(more->gameObject().activeSelf());
}

TEST_F(ServiceButtonsTest, OnlyAnnouncedShortPrintableAnswersArrive) {
    struct Case {
        const char* why;
        std::string object, operation, value;
        bool delivered;
    };
    // The longest value that is let through; the row after it adds one character and is refused.
    const std::string sixtyFour(64, '7');
    const Case cases[] = {
        {"\"-1\" hides the policy button", "PolicyButton", "setPolicy", "-1", true},
        {"12345 shows the mail", "EmailButton", "setEmail", "12345", true},
        {"64 characters", "EmailButton", "setEmail", sixtyFour, true},
        {"65 characters", "EmailButton", "setEmail", sixtyFour + "8", false},
        {"a control character", "EmailButton", "setEmail", "ab\ncd", false},
        {"an unannounced object and operation", "HourlyReward", "DoSomething", "", false},
        {"an unknown operation on an announced object", "EmailButton", "DoSomething", "x", false},
        {"another object's answer", "PolicyButton", "setEmail", "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        service->answers().hold = true;  // keep the stand-in's own answers back
        BuildButtons();
        // Removes what the buttons announced during the build, so that exactly the two pairs below
        // are open, each for one answer.
        service->answers().Clear();
        for (auto [object, operation] :
             {std::pair{"EmailButton", "setEmail"}, std::pair{"PolicyButton", "setPolicy"}})
            service->answers().Announce(object, operation);
        service->answers().hold = false;
        tw.log().Clear();
        standIn().Give(c.object, c.operation, c.value);
        tw.Step();
        // A refused answer is logged as a warning, so a log without one stands for delivery.
        EXPECT_EQ(tw.log().Count(ks::LogLevel::Warning) == 0, c.delivered) << tw.Problems();
        if (c.operation == "setEmail" && c.delivered) {
            EXPECT_EQ(email->EmailNum->text, "客服邮箱：" + c.value + "@kickstand.example");
        }
        if (c.value == "-1") {
            EXPECT_FALSE(policy->gameObject().activeSelf());
        }
    }
}

TEST_F(ServiceButtonsTest, EachCallIsAnsweredOnce) {
    service->answers().hold = true;
    BuildButtons();
    // The held answer is released and uses up the mail button's one call.
    service->answers().hold = false;
    tw.Step();  // the stand-in's answer arrives
    tw.log().Clear();
    // If it got through, "-1" would hide the button, which is what the check below looks for.
    standIn().Give("EmailButton", "setEmail", "-1");
    tw.Step();
    EXPECT_TRUE(email->gameObject().activeSelf()) << "a second answer to one call is dropped";
    EXPECT_TRUE(tw.log().Contains(ks::LogLevel::Warning, "answered already"));
}

TEST_F(PublisherTest, WatchingTheCoinVideoPaysTheUiManagersRewardOnce) {
    ks::Handle<UIManager> ui;
    ks::Handle<ks::Button> button;
    // The wallet holds 100 coins and the reward is 100, so one payment gives 200 and a double one
    // would give 300.
    Build(100, [&](ks::World& w) {
        ks::GameObject& o = w.CreateObject(kUiManagerObject);
        button = &o.AddComponent<ks::Button>();
        ui = &o.AddComponent<UIManager>();
        ui->WatchADButton = button;
        ui->RewardCoinNum = 100;
        ui->magicCoins = wallet;
    });
    button->onClick.Invoke();
    EXPECT_EQ(standIn().Count(kWatchAdMethod), 1);
    ASSERT_TRUE(service->showing());
    tw.Step(20);
    ui->GetCoin();  // asked again while it shows
    EXPECT_EQ(StoredCoins(), 100) << "only when the video is done";
    // The fixture's videos last 2 s; this stops once the advert may be closed, with the reward
    // due.
    WatchToTheEnd();
    tw.Step(2);
    EXPECT_EQ(StoredCoins(), 200);
    standIn().Give(kUiManagerObject, kCoinRewardOperation, "");
    tw.Step(2);
    EXPECT_EQ(StoredCoins(), 200) << "a second reward answer to one video is dropped";
    // Takes the finished video down, so that the next press starts a new one.
    service->Close();

    button->onClick.Invoke();
    // Ten frames are 0.2 s of the 2 s video, so Escape comes well before the reward is earned.
    tw.Step(10);
    PressEscape();
    tw.Step(10);
    EXPECT_EQ(StoredCoins(), 200) << "backed out: nothing";
    standIn().Give(kUiManagerObject, kCoinRewardOperation, "");
    tw.Step(2);
    EXPECT_EQ(StoredCoins(), 200) << "and no answer may pay it afterwards";
}

}  // namespace
}  // namespace kickstand::test
