/*
 * Builds the menu's column of coin, advert and service controls, plus two result panels that start
 * hidden. Each manager component is added to an object of its own or to its button, and then given
 * the labels, ids and other components it works with. The order matters where one piece feeds
 * another: the wallet must exist before UIManager receives it. Listeners keep handles and check
 * them on each click, so they do nothing once their target is gone.
 */
#include "scenes/prefabs/adverts/menu_adverts.h"

#include "adverts/ad_banner.h"
#include "adverts/ad_managers.h"
#include "adverts/admob_manager.h"
#include "adverts/admob_manager2.h"
#include "adverts/advert_only.h"
#include "adverts/advert_service.h"
#include "adverts/jump_scene_open_ad.h"
#include "adverts/publisher_stand_in.h"
#include "adverts/service_buttons.h"
#include "adverts/ui_manager.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "progress/magic_coins.h"
#include "scenes/prefabs/adverts/advert_ui_kit.h"

namespace kickstand {

namespace {

using namespace advert_ui;

// A panel the publisher hears open; its close button hides it again.
ks::Handle<JumpSceneOpenAD> OpenPanel(ks::World& w, ks::Transform& root, const char* name, const char* text,
                                      bool win) {
    ks::GameObject& panel = Panel(w, root, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 40}, {640, 300}, "");
    Label(w, panel.transform(), std::string(name) + "Text", text, 64, ks::TextAnchor::MiddleCenter,
          win ? kAccent : kMuted)
        .gameObject()
        .GetComponent<ks::RectTransform>()
        ->anchoredPosition = {0, 50};
    ks::Button& close =
        PanelButton(w, panel.transform(), std::string(name) + "Close", "OK", -200, kCalm, 240);
    // The button is a child of the panel it hides, so the listener needs only the panel's handle;
    // the object stays and can be shown again.
    close.onClick.AddListener([h = ks::Handle<ks::GameObject>(panel)] {
        if (ks::GameObject* p = h.get()) p->SetActive(false);
    });
    // The conditional below picks which member to assign, so one call sets one flag: with win
    // true, j.win becomes true and j.lose keeps its default.
    JumpSceneOpenAD& j = panel.AddComponent<JumpSceneOpenAD>();
    (win ? j.win : j.lose) = true;
    panel.SetActive(false);
    return j;
}

// Puts the manager on the button's own object and returns it, so the caller can go on to fill its
// fields, as the mail button does.
template <class Manager>
Manager& ServiceButton(ks::World& w, ks::Transform& parent, const char* name, const char* text, float y) {
    ks::Button& b = PanelButton(w, parent, name, text, y, kCalm);
    return b.gameObject().AddComponent<Manager>();
}

}  // namespace

MenuAdverts BuildMenuAdverts(ks::World& w, ks::Transform& root) {
    MenuAdverts m;
    // The ids given to AdmobManager below are read from these settings, so a change of ids belongs
    // there and not in this builder.
    const AdvertSettings& settings = w.System<AdvertService>().settings();
    ks::GameObject& panel = Panel(w, root, "MenuPanel", {0, 1}, {0, 1}, {30, -150}, {480, 800}, "Menu");
    ks::Transform& p = panel.transform();

    ks::GameObject& coins = w.CreateObject(kMagicCoinsObject, &p);
    Place(coins, {0.5f, 1}, {0.5f, 1}, {0, -70}, {420, 80});
    ks::Text& coinsLabel =
        Label(w, coins.transform(), "CoinsText", "0", 60, ks::TextAnchor::MiddleRight, kAccent);
    Label(w, coins.transform(), "CoinsCaption", "Coins", 40, ks::TextAnchor::MiddleLeft, kInk);
    m.wallet = coins.AddComponent<MagicCoins>();
    m.wallet->coinsText = coinsLabel;

    ks::GameObject& admob = w.CreateObject("AdmobManager2", &p);
    m.admob = admob.AddComponent<AdmobManager2>();
    // The 250 here is caption text only; no amount is passed to AdmobManager2, so editing the
    // caption does not change what is paid.
    m.videoButton = PanelButton(w, p, "VideoButton", "Video: +250 coins", -170, kAccent);
    m.videoButton->gameObject().AddComponent<AdvertOnly>();
    m.videoButton->onClick.AddListener([h = m.admob] {
        if (AdmobManager2* a = h.get()) a->ShowRewardBasedVideo();
    });

    ks::Button& watch = PanelButton(w, p, "WatchADButton", "Ad for 100 coins", -250, kCool);
    watch.gameObject().AddComponent<AdvertOnly>();
    m.watchAdButton = watch;
    ks::GameObject& ui = w.CreateObject(kUiManagerObject, &p);
    m.uiManager = ui.AddComponent<UIManager>();
    m.uiManager->WatchADButton = watch;
    m.uiManager->magicCoins = m.wallet;
    // Must agree with the "Ad for 100 coins" caption above, which is a separate literal.
    m.uiManager->RewardCoinNum = 100;

    ks::GameObject& banners = w.CreateObject("AdmobManager", &p);
    AdmobManager& bottom = banners.AddComponent<AdmobManager>();
    bottom.appID = settings.applicationId;
    bottom.bannerID = settings.bannerId;
    bottom.regularAD = settings.interstitialA;
    // Two narrow buttons share this row. Their centres are 108 + 108 = 216 apart and each is 204
    // wide, which leaves a gap of 12 and fills 420, the width of the coins row.
    ks::Button& newBanner = PanelButton(w, p, "NewBannerButton", "Banner", -330, kCalm, 204);
    newBanner.gameObject().GetComponent<ks::RectTransform>()->anchoredPosition.x = -108;
    newBanner.onClick.AddListener([h = ks::Handle<AdmobManager>(bottom)] {
        if (AdmobManager* a = h.get()) a->OnClickShowBanner();
    });
    ks::Button& interstitial = PanelButton(w, p, "InterstitialButton", "Interstitial", -330, kCalm, 204);
    interstitial.gameObject().GetComponent<ks::RectTransform>()->anchoredPosition.x = 108;
    interstitial.onClick.AddListener([h = ks::Handle<AdmobManager>(bottom)] {
        if (AdmobManager* a = h.get()) a->OnClickShowAD();
    });
    w.CreateObject("AdBanner", &p).AddComponent<AdBanner>();

    // The caption is passed empty because the label is also the manager's EmailNum: it is looked
    // up among the button's children, then sized and filled through that field.
    EmailManager& email = ServiceButton<EmailManager>(w, p, "EmailButton", "", -430);
    email.EmailNum = email.gameObject().GetComponentInChildren<ks::Text>();
    email.EmailNum->fontSize = 28;
    email.EmailNum->text = "Support mail";
    ServiceButton<MoreGameManager>(w, p, "MoreGameButton", "More games", -510);
    ServiceButton<PolicyManager>(w, p, "PolicyButton", "Privacy policy", -590);
    ServiceButton<ZhuxiaoManager>(w, p, "ZhuxiaoButton", "Delete account", -670);

    w.CreateObject("HomePage", &p).AddComponent<AddADManager>();

    // Parented to the root and not to the menu panel, so they are placed against the whole area
    // and do not depend on the menu panel being active.
    m.winPanel = OpenPanel(w, root, "WinPanel", "You win!", true);
    m.losePanel = OpenPanel(w, root, "LosePanel", "Try again", false);
    return m;
}

}  // namespace kickstand
