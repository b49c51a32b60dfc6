/*
 * Switches between three tabs and runs the test-coin and reset controls. Awake binds operation
 * names to methods, and Start applies the initial tab through the same Show that the tab
 * operations call. Show keeps the current index in shown and brings panels, stages, button
 * colours, carousel and chest dialog into line with it. A reset takes two steps: AskReset opens
 * the question, and ConfirmReset acts on it and reloads the active scene.
 */
#include "scenes/shop/shop_tabs.h"

#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "progress/hourly_reward.h"
#include "progress/magic_coins.h"
#include "progress/vehicle_manager.h"
#include "scenes/prefabs/shop_widgets.h"

namespace kickstand {

void ShopTabs::Awake() {
    RegisterOperation("ShowShop", [this](const std::string&) { Show(kShop); });
    RegisterOperation("ShowGarage", [this](const std::string&) { Show(kGarage); });
    RegisterOperation("ShowChest", [this](const std::string&) { Show(kChest); });
    RegisterOperation("AddTestCoins", [this](const std::string&) { AddTestCoins(); });
    RegisterOperation("AskReset", [this](const std::string&) { AskReset(); });
    RegisterOperation("CancelReset", [this](const std::string&) { CancelReset(); });
    RegisterOperation("ConfirmReset", [this](const std::string&) { ConfirmReset(); });
}

void ShopTabs::Start() {
    Show(shown);
}

void ShopTabs::Show(int tab) {
    if (tab < kShop || tab > kChest) return;
    // Must read shown before it is overwritten below: this is how the carousel learns that its tab
    // is being left, as when going from 0 to 2.
    if (shown == kShop && tab != kShop)
        if (VehicleManager* c = carousel.get()) c->OnExitUI();
    shown = tab;
    for (int i = 0; i < 3; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        if (ks::GameObject* p = panels[k].get()) p->SetActive(i == tab);
        if (ks::GameObject* s = stages[k].get()) s->SetActive(i == tab);
        if (ks::Button* b = buttons[k].get())
            if (ks::Handle<ks::Image> image = b->GetComponent<ks::Image>())
                image->color = i == tab ? shop_ui::kAccent : shop_ui::kPanel;
    }
    // Entered only once the loop has made the Shop panel and stage active. The chest dialog is
    // told on every valid switch, with false for the other two tabs.
    if (tab == kShop)
        if (VehicleManager* c = carousel.get()) c->EnterGarageUI();
    if (HourlyReward* reward = chest.get()) reward->ShowHideDialog(tab == kChest);
}

void ShopTabs::AddTestCoins() {
    if (MagicCoins* w = wallet.get()) {
        w->addCoins(grant);
        w->SaveCoins("SaveCoins");
    }
}

void ShopTabs::AskReset() {
    if (ks::GameObject* c = confirmReset.get()) c->SetActive(true);
}

void ShopTabs::CancelReset() {
    if (ks::GameObject* c = confirmReset.get()) c->SetActive(false);
}

void ShopTabs::ConfirmReset() {
    if (HourlyReward* reward = chest.get()) reward->DoSomething();
    CancelReset();
    // Everything on screen read the old values at creation: build the scene again from the empty store.
    ks::SceneManager::LoadScene(ks::SceneManager::activeSceneName());
}

}  // namespace kickstand
