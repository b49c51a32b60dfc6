/*
 * Compares each page's visibility with the last state it acted on, once per frame after the
 * updates, and passes on only the changes.
 */
#include "scenes/menu/menu_pages.h"

#include "progress/hourly_reward.h"
#include "progress/vehicle_manager.h"

namespace kickstand {

namespace {
bool Shown(const ks::Handle<ks::GameObject>& page) {
    return page && page->activeInHierarchy();
}
}  // namespace

void MenuPages::Start() {
    Follow(true);
}

void MenuPages::LateUpdate() {
    Follow(false);
}

void MenuPages::Follow(bool force) {
    const bool shop = Shown(shopPage);
    if (force || shop != shopShown_) {
        if (shopStage) shopStage->SetActive(shop);
        // The forced first pass puts everything in step with the pages, but a closed shop gets no
        // OnExitUI then, since the carousel was never entered.
        if (VehicleManager* c = carousel.get()) {
            if (shop)
                c->EnterGarageUI();
            else if (!force)
                c->OnExitUI();
        }
        shopShown_ = shop;
    }
    const bool chestOpen = Shown(chestPage);
    if (force || chestOpen != chestShown_) {
        if (chestStage) chestStage->SetActive(chestOpen);
        if (HourlyReward* r = chest.get()) r->ShowHideDialog(chestOpen);
        chestShown_ = chestOpen;
    }
}

}  // namespace kickstand
