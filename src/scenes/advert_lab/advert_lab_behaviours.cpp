/*
 * Runs the advert lab's helpers once per frame: key presses become button clicks or opened panels,
 * the video button follows whether a video is loaded, and the read-out gathers its text from the
 * advert service, the wallet and the saved settings. They share no state of their own and work
 * through handles set from outside, which are tested before use.
 */
#include "scenes/advert_lab/advert_lab_behaviours.h"

#include <string>

#include "adverts/admob_manager1.h"
#include "adverts/admob_manager2.h"
#include "adverts/advert_service.h"
#include "adverts/break_gate.h"
#include "adverts/publisher_stand_in.h"
#include "engine/core/number_format.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"
#include "progress/wallet.h"

namespace kickstand {

namespace {

// A key does no more than a click could: a hidden, disabled or greyed button ignores it.
void Press(const ks::Handle<ks::Button>& b) {
    if (ks::Button* button = b.get(); button && button->isActiveAndEnabled() && button->IsInteractable())
        button->onClick.Invoke();
}

void Open(const ks::Handle<ks::GameObject>& o) {
    if (ks::GameObject* panel = o.get()) panel->SetActive(true);
}

}  // namespace

void AdvertLabKeys::Update() {
    if (ks::Input::GetKeyDown("F1")) Press(video);
    if (ks::Input::GetKeyDown("F2")) Press(watchAd);
    if (ks::Input::GetKeyDown("F3")) Press(offer);
    if (ks::Input::GetKeyDown("F4")) Open(winPanel);
    if (ks::Input::GetKeyDown("F5")) Open(losePanel);
    if (ks::Input::GetKeyDown("F6")) Press(restart);
}

void AdvertLabVideoButton::Update() {
    ks::Button* b = button.get();
    const AdmobManager2* a = admob.get();
    // While the service is off the button is left as it stands.
    if (b && a && world().System<AdvertService>().enabled()) b->interactable = a->rewardBaseVideo.IsLoaded();
}

void AdvertLabReadout::Update() {
    // A few times a second is enough for a read-out, and keeps the frame free of text building.
    sinceRefresh_ += ks::Time::unscaledDeltaTime();
    // The timer starts at 1, so the text can appear on the first update; without a text it keeps
    // running, and the refresh comes as soon as one is set.
    if (sinceRefresh_ < 0.25f || !text) return;
    sinceRefresh_ = 0.0f;
    AdvertService& service = world().System<AdvertService>();
    std::string calls;
    if (const AdmobManager1* a = ads.get())
        for (int n : a->interstitialCalls) {
            // Separators go between counts only, so 2, 0 and 1 read 2/0/1.
            if (!calls.empty()) calls += '/';
            calls += std::to_string(n);
        }
    const auto& publisher = service.standIn().calls();
    const float speed = MovingBikeSpeed(world());
    // A reference to the label's own string, so the appends below edit the shown text in place.
    std::string& out = text->text;
    out = service.enabled() ? "Adverts on" : "Adverts off";
    out += " · stored coins ";
    out += std::to_string(Wallet::Balance());
    out += " · restarts for the offer ";
    out += std::to_string(SavedPrefs::GetInt(keys::kReintentosVideo, 0));
    out += "\nInterstitial calls ";
    out += calls;
    out += " · publisher: ";
    out += publisher.empty() ? std::string("none") : publisher.back().method;
    if (speed >= kMovingBikeSpeed) {
        out += "\nBike moving at ";
        out += ks::FormatFixed(speed, 0);
        out += " km/h: no advert starts, banners hide";
    } else {
        out += "\nBike standing: adverts may show";
    }
}

}  // namespace kickstand
