/*
 * Builds the advert controls on top of a finished menu: it reads PanelSchool and the service
 * buttons from MenuUi, so BuildMenuPanels has to run first. The video button and the coin answer
 * are separate objects, and only the latter is handed the wallet here.
 */
#include "scenes/menu/menu_advert_wiring.h"

#include "adverts/ad_managers.h"
#include "adverts/admob_manager2.h"
#include "adverts/advert_only.h"
#include "adverts/publisher_stand_in.h"
#include "adverts/service_buttons.h"
#include "adverts/ui_manager.h"
#include "engine/ui/text.h"
#include "progress/magic_coins.h"

namespace kickstand {

void WireMenuAdverts(ks::World& world, MenuUi& ui, ks::Handle<MagicCoins> wallet) {
    // The video button under the shop's, top right; the manager finds the wallet on "MagicCoins".
    ks::GameObject& admob = world.CreateObject("AdmobManager2");
    ks::Handle<AdmobManager2> manager = admob.AddComponent<AdmobManager2>();
    ks::Transform& extras = ui.PanelSchool->transform();
    ks::Button& video = ui::MakeTextButton(world, extras, "VideoButton", "video_coins", {0, 0}, {640, 150},
                                           ui.pairs, ui::kAccent);
    ks::RectTransform& vr = *video.gameObject().GetComponent<ks::RectTransform>();
    // Anchor and pivot share the top right corner, so the offsets count inwards from it. The shop
    // bar starts 200 down and is 150 high, so 370 leaves a gap of 20.
    vr.SetAnchor({1, 1});
    vr.pivot = {1, 1};
    vr.anchoredPosition = {-40, -370};
    video.gameObject().AddComponent<AdvertOnly>();
    ui::Bind(video, *manager, "ShowRewardBasedVideo");

    UIManager& coins = world.CreateObject(kUiManagerObject).AddComponent<UIManager>();
    coins.magicCoins = wallet;
    coins.RewardCoinNum = 250;

    // The service buttons ask the publisher whether to show when the settings panel opens.
    ks::Button& mail = *ui.serviceButtons[0];
    mail.gameObject().AddComponent<EmailManager>().EmailNum = mail.GetComponentInChildren<ks::Text>(true);
    ui.serviceButtons[1]->gameObject().AddComponent<MoreGameManager>();
    ui.serviceButtons[2]->gameObject().AddComponent<PolicyManager>();
    ui.serviceButtons[3]->gameObject().AddComponent<ZhuxiaoManager>();
    // Starts at 1 because entry 0 is the mail address, which stays unpressable as the panel
    // builder left it.
    for (std::size_t i = 1; i < ui.serviceButtons.size(); ++i) ui.serviceButtons[i]->interactable = true;

    world.CreateObject("HomePage").AddComponent<AddADManager>();
}

}  // namespace kickstand
