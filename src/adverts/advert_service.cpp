/*
 * Keeps banners and interstitials by id and runs at most one full-screen show, held in show_. Each
 * frame OnBeforeUpdate refreshes the bike check, delivers the publisher's answers, advances the
 * show and sets the banners last, so each step sees the results of those before it. A show passes
 * from MayStartFullScreen through StartShow and UpdateShow to EndShow, which gives back the input
 * capture and the time scale that StartShow took. Unloading a scene ends the show and drops the
 * ids made in it.
 */
#include "adverts/advert_service.h"

#include <algorithm>
#include <cmath>

#include "adverts/break_gate.h"
#include "adverts/publisher_stand_in.h"
#include "engine/app/application.h"
#include "engine/core/log.h"
#include "engine/core/number_format.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_capture.h"
#include "engine/input/input_state.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace kickstand {

namespace {

const AdvertCreative& FallbackCreative() {
    // Static because NextCreative hands out a reference that must outlive the call.
    static const AdvertCreative creative{AdvertCreative::Kind::Bike, "Kickstand", "Ride on", {}};
    return creative;
}

bool Known(std::string_view unitId, std::initializer_list<const std::string*> ids) {
    // The empty id is refused first, so a unit left blank in the settings matches nothing.
    return !unitId.empty() &&
           std::any_of(ids.begin(), ids.end(), [&](const std::string* id) { return *id == unitId; });
}

}  // namespace

struct AdvertService::Show {
    // Weak, so a running show does not keep its listener alive; every use has to lock it and test
    // the result.
    std::weak_ptr<RewardListener> listener;
    bool rewarded = false;  // a rewarded video (else a house interstitial)
    bool rewardGiven = false;
    float secondsLeft = 0.0f;
    float shownFor = 0.0f;
    float timeScaleBefore = 1.0f;
    FullScreenAdvertView view;
};

AdvertService::AdvertService() : AdvertService(LoadAdvertSettings()) {
    if (ks::Application::options().noAdverts && settings_.enabled) {
        settings_.enabled = false;
        ks::Log::Info("Adverts are off for this run (--no-adverts)");
    }
}

AdvertService::AdvertService(AdvertSettings settings)
    : settings_(std::move(settings)), standIn_(std::make_unique<PublisherStandIn>(*this)) {}

AdvertService::~AdvertService() {
    // The world is going: only give the input back; its objects and clock go with it.
    if (show_)
        if (ks::GameObject* root = show_->view.root.get()) ks::InputCapture::End(*root);
}

void AdvertService::Initialize(std::string_view applicationId) {
    ++initializations_;
    if (applicationId != settings_.applicationId)
        ks::Log::Warning("Advert service initialised with an unknown application id \"" +
                         std::string(applicationId) + "\"");
}

// ---------------------------------------------------------------- banners

int AdvertService::CreateBanner(std::string_view unitId, BannerSize size, BannerPosition position) {
    if (!Known(unitId, {&settings_.bannerId})) {
        ks::Log::Warning("Banner not created: unknown unit id \"" + std::string(unitId) + "\"");
        return 0;
    }
    Banner b;
    // Banners and interstitials draw on one counter that starts at 1, which leaves 0 free to mean
    // none.
    b.id = nextId_++;
    b.size = size;
    b.position = position;
    banners_.push_back(b);
    return b.id;
}

void AdvertService::LoadBanner(int id, const AdRequest& request) {
    auto it = std::find_if(banners_.begin(), banners_.end(), [&](const Banner& b) { return b.id == id; });
    // A load skipped because adverts are off is not made up later: the banner stays unloaded until
    // LoadBanner is called again.
    if (it == banners_.end() || !enabled()) return;
    it->loaded = true;
    it->test = std::any_of(request.testDevices.begin(), request.testDevices.end(),
                           [](const std::string& d) { return d == kEmulatorTestDevice; });
    // A repeated load keeps the strip it has. A new one starts hidden and UpdateBanners decides
    // when it appears, so it cannot flash up over a show or a moving bike.
    if (ks::World* world = ks::World::currentOrNull(); world && !it->view) {
        it->view = BuildBannerView(*world, it->size, it->position, it->test, NextCreative());
        it->view->SetActive(false);
    }
}

void AdvertService::DestroyBanner(int id) {
    auto it = std::find_if(banners_.begin(), banners_.end(), [&](const Banner& b) { return b.id == id; });
    if (it == banners_.end()) return;
    if (ks::GameObject* view = it->view.get()) view->world().Destroy(*view);
    banners_.erase(it);
}

bool AdvertService::BannerShowing(int id) const {
    for (const Banner& b : banners_)
        if (b.id == id) return b.view && b.view->activeSelf();
    return false;
}

void AdvertService::UpdateBanners(const ks::World&) {
    const bool show = enabled() && !bikeMoving_ && !show_;
    for (const Banner& b : banners_)
        if (ks::GameObject* view = b.view.get(); view && view->activeSelf() != (show && b.loaded))
            view->SetActive(show && b.loaded);
}

// ---------------------------------------------------------------- interstitials

int AdvertService::CreateInterstitial(std::string_view unitId) {
    if (!Known(unitId, {&settings_.interstitialA, &settings_.interstitialB})) {
        ks::Log::Warning("Interstitial not created: unknown unit id \"" + std::string(unitId) + "\"");
        return 0;
    }
    interstitials_.push_back(nextId_);
    return nextId_++;
}

void AdvertService::LoadInterstitial(int, const AdRequest&) {
    // Loading is all an interstitial of the SDK's operations ever does.
}

void AdvertService::DestroyInterstitial(int id) {
    std::erase(interstitials_, id);
}

// ---------------------------------------------------------------- full-screen adverts

bool AdvertService::CanLoadRewarded(std::string_view unitId) const {
    return enabled() && !noFill && Known(unitId, {&settings_.rewardedId});
}

bool AdvertService::LoadRewarded(std::string_view unitId) {
    if (CanLoadRewarded(unitId)) return true;
    // Tests in the same order as CanLoadRewarded, so the reason logged is the first one that
    // failed.
    const char* why = !enabled() ? "adverts are off" : noFill ? "no fill" : "unknown unit id";
    ks::Log::Info("Rewarded video did not load: " + std::string(why));
    return false;
}

bool AdvertService::MayStartFullScreen(ks::World& world, std::string_view who) {
    std::string refusal;
    if (!enabled()) {
        refusal = "adverts are off";
    } else if (show_) {
        // This refusal also protects the saved time scale: a second show would record the 0 held
        // by the first and restore that at its end.
        refusal = "another advert is showing";
    } else if (const float speed = MovingBikeSpeed(world); speed >= kMovingBikeSpeed) {
        refusal = "a bike is moving (" + ks::FormatFixed(speed, 1) + " km/h)";
    }
    if (refusal.empty()) return true;
    ks::Log::Info("Advert for " + std::string(who) + " refused: " + refusal);
    return false;
}

bool AdvertService::ShowRewarded(std::weak_ptr<RewardListener> listener, std::string_view who) {
    ks::World* world = ks::World::currentOrNull();
    if (!world || !MayStartFullScreen(*world, who)) return false;
    auto show = std::make_unique<Show>();
    show->listener = std::move(listener);
    show->rewarded = true;
    show->secondsLeft = settings_.videoSeconds;
    StartShow(*world, std::move(show), true);
    return true;
}

bool AdvertService::ShowHouseInterstitial(std::string_view reason) {
    ks::World* world = ks::World::currentOrNull();
    if (!world || !MayStartFullScreen(*world, reason)) return false;
    auto show = std::make_unique<Show>();
    // The listener stays empty and rewarded stays false, so UpdateShow skips the payment and
    // EndShow has nobody to tell.
    show->secondsLeft = settings_.interstitialCloseSeconds;
    StartShow(*world, std::move(show), false);
    return true;
}

void AdvertService::StartShow(ks::World& world, std::unique_ptr<Show> show, bool rewarded) {
    // Must be read before the next line sets it to 0, or EndShow would leave the game stopped.
    show->timeScaleBefore = world.time().timeScale;
    world.time().timeScale = 0.0f;
    show->view = BuildFullScreenAdvert(world, NextCreative(), rewarded, settings_);
    if (ks::Button* close = show->view.close.get()) close->onClick.AddListener([this] { Close(); });
    ks::InputCapture::Begin(*show->view.root);
    show_ = std::move(show);
    // No whole second equals -1, so the first update is sure to write the countdown text.
    shownSecond_ = -1;
    // Hides the strips at once instead of on the next frame; it relies on show_ being set already.
    UpdateBanners(world);
}

void AdvertService::EndShow(bool cancelled) {
    // Moved out first, so showing() is already false when the closed callback runs at the end. The
    // time scale is restored by then too, so a show started from that callback saves the right
    // value.
    std::unique_ptr<Show> show = std::move(show_);
    if (ks::GameObject* root = show->view.root.get()) {
        ks::InputCapture::End(*root);
        root->world().Destroy(*root);
    }
    if (ks::World* world = ks::World::currentOrNull()) world->time().timeScale = show->timeScaleBefore;
    if (cancelled && !show->rewardGiven) ks::Log::Info("Advert closed before its end: no reward");
    if (std::shared_ptr<RewardListener> l = show->listener.lock(); l && l->closed)
        l->closed(show->rewardGiven);
}

void AdvertService::Close() {
    // An early call does nothing; only a finished countdown lets the show end this way.
    if (show_ && show_->secondsLeft <= 0.0f) EndShow(false);
}

float AdvertService::secondsLeft() const {
    return show_ ? std::max(show_->secondsLeft, 0.0f) : 0.0f;
}

bool AdvertService::closable() const {
    return show_ && show_->secondsLeft <= 0.0f;
}

const FullScreenAdvertView* AdvertService::view() const {
    return show_ ? &show_->view : nullptr;
}

void AdvertService::UpdateShow(ks::World& world) {
    // EndShow destroys what s refers to, so s must not be used after a call to it.
    Show& s = *show_;
    if (!s.view.root) {  // its objects went with the scene
        EndShow(true);
        return;
    }
    world.time().timeScale = 0.0f;  // held, whoever set it
    const ks::InputState* input = ks::Input::Active();
    const bool escape = input && input->GetKeyDown(ks::Key::Named("Escape"));
    // Tested before the countdown moves: Escape with 0.01 s left still cancels unpaid, even if
    // this frame would have finished it.
    if (escape && s.secondsLeft > 0.0f) {
        EndShow(true);
        return;
    }
    if (!world.applicationPaused()) {
        s.secondsLeft -= world.time().unscaledDeltaTime;
        s.shownFor += world.time().unscaledDeltaTime;
    }
    if (s.secondsLeft <= 0.0f && !s.rewardGiven && s.rewarded) {
        // Set before the callback, so if the listener closes the show from inside it, EndShow
        // already reports the reward as given.
        s.rewardGiven = true;
        if (std::shared_ptr<RewardListener> l = s.listener.lock(); l && l->rewarded)
            l->rewarded(settings_.rewardAmount, settings_.rewardType);
        if (!show_) return;  // the listener closed it
    }
    // The text changes once a second; rebuilding it only then keeps the frame free of allocation.
    const int whole = static_cast<int>(std::ceil(std::max(s.secondsLeft, 0.0f)));
    // The seconds are rounded up: 4.2 left reads 5, and the final text cannot appear while any
    // time remains.
    if (ks::Text* t = s.view.countdown.get(); t && whole != shownSecond_) {
        shownSecond_ = whole;
        if (whole > 0) {
            t->text = (s.rewarded ? "Reward in " : "Close in ") + std::to_string(whole);
        } else {
            t->text = s.rewarded ? "Reward earned: " + std::to_string(settings_.rewardAmount) + " " +
                                       settings_.rewardType
                                 : std::string();
        }
    }
    if (ks::GameObject* close = s.view.closeButton.get();
        close && close->activeSelf() != (s.secondsLeft <= 0.0f))
        close->SetActive(s.secondsLeft <= 0.0f);
    if (ks::RectTransform* picture = s.view.picture.get()) {
        // A turntable seen from the side: the width follows the cosine of the turn.
        const float turn = std::cos(s.shownFor * 0.9f);
        // The sign is dropped and the width never falls below 0.3 of the full one: for a width of
        // 200, a cosine of -0.5 gives 100 and a cosine of 0 gives 60.
        picture->sizeDelta.x = s.view.pictureWidth * std::max(std::abs(turn), 0.3f);
    }
    if (escape && s.secondsLeft <= 0.0f) EndShow(false);
}

const AdvertCreative& AdvertService::NextCreative() {
    if (settings_.creatives.empty()) return FallbackCreative();
    // Banners and full-screen adverts share this rotation: three creatives come as 0, 1, 2, 0. The
    // empty list is handled above because the remainder by zero is undefined.
    return settings_.creatives[creative_++ % settings_.creatives.size()];
}

// ---------------------------------------------------------------- the frame

void AdvertService::OnBeforeUpdate(ks::World& world) {
    // Unscaled, so the search goes on while a show holds the time scale at 0.
    sinceBikeSearch_ += world.time().unscaledDeltaTime;
    if (sinceBikeSearch_ >= 1.0f) {
        sinceBikeSearch_ = 0.0f;
        FindBikes(world, bikes_);
    }
    bikeMoving_ = MovingBikeSpeed(bikes_, world.time().timeScale) >= kMovingBikeSpeed;
    // Comes before UpdateShow, so a show started by an answer gets its first update in the same
    // frame.
    answers_.Deliver(world, world.time().frameCount);
    if (show_) UpdateShow(world);
    UpdateBanners(world);
}

void AdvertService::OnSceneUnloading(ks::World&) {
    // Ending the show here restores the time scale, so the next scene does not begin with the
    // clock stopped.
    if (show_) EndShow(true);
    bikes_.clear();
    sinceBikeSearch_ = 1.0f;  // search the new scene on its first frame
    // Ids from the old scene match nothing from here on, and the destroy calls ignore unknown ids,
    // so a component may still give its own back later.
    banners_.clear();
    interstitials_.clear();
    answers_.Clear();
}

}  // namespace kickstand
