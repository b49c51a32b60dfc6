/*
 * Runs a timed reward as a two-state cycle held in _timerOn. Update adds frame time until the wait
 * is reached, then SetTimerOn(false) opens the claim; ClaimPlayerReward only starts the clip, and
 * the clip's events reach RewardUser through AnimEndEvent and HourlyReward::Instance. RewardUser
 * pays, zeroes the count, starts the next wait and saves. RestoreCount and SaveCount carry the
 * count across pauses, scene changes and restarts by pairing it with a wall-clock instant.
 */
#include "progress/hourly_reward.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "progress/player_data.h"
#include "progress/saved_prefs.h"

namespace kickstand {

// Cuts to whole seconds before splitting: 3725.9 becomes 3725, shown as "01:02:05". A negative
// span shows as zero.
std::string FormatCountdown(double remainingSeconds) {
    const auto total = static_cast<long long>(std::max(0.0, std::floor(remainingSeconds)));
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600 % 24, total / 60 % 60, total % 60);
    return text;
}

namespace {

// Only these three spellings count as true; other text, "TRUE" included, hides the dialog.
bool IsTrue(const std::string& text) {
    return text == "1" || text == "true" || text == "True";
}

}  // namespace

void HourlyRewardBase::Awake() {
    RegisterOperation("ClaimPlayerReward", &HourlyRewardBase::ClaimPlayerReward);
    RegisterOperation("ShowHideDialog", [this](const std::string& state) { ShowHideDialog(IsTrue(state)); });
    RegisterOperation("DoSomething", &HourlyRewardBase::DoSomething);
    RestoreCount();
    // The timer starts as running even if the restored count is already full; the first Update
    // then finds no time remaining and opens the claim.
    SetTimerOn(true);
}

void HourlyRewardBase::SetTimerOn(bool on) {
    _timerOn = on;
    if (ks::Button* button = claimRewardBtn.get()) button->interactable = !on;
    PlayChests(on ? IDLE : EXCITED);
}

// Chests that are inactive in the hierarchy are skipped, so one shown later needs its state played
// again.
void HourlyRewardBase::PlayChests(std::string_view state) const {
    for (const ks::Handle<ks::Animation>* chest : {&chestAnimMain, &chestAnimPage})
        if (ks::Animation* a = chest->get(); a && a->gameObject().activeInHierarchy()) a->Play(state);
}

void HourlyRewardBase::Update() {
    if (_timerOn) {
        time += ks::Time::deltaTime();
        const float wait = timeAvailable();
        const float remaining = wait - time;
        // With a wait of 60 s and 15 s counted, 45 s remain and the bar stands at 0.25. A wait of
        // zero shows a full bar and avoids the division.
        if (ks::Image* bar = progressBar.get())
            bar->fillAmount = wait > 0.0f ? std::clamp(1.0f - remaining / wait, 0.0f, 1.0f) : 1.0f;
        if (remaining > 0.0f) {
            if (ks::Text* t = timerText.get()) t->text = FormatCountdown(remaining);
        } else {
            // Clears _timerOn, so this branch runs once per wait and the count then stands still
            // until the reward is taken.
            SetTimerOn(false);
            if (ks::Text* t = timerText.get()) t->text = "00:00:00";
        }
    }
    AfterCount();
}

void HourlyRewardBase::ClaimPlayerReward(const std::string&) {
    if (_timerOn) return;
    if (ks::Animation* page = chestAnimPage.get()) page->Play(CLICKED);
}

// Both failures return before any coins are staged, and RewardUser then leaves the count full, so
// the claim stays open.
bool HourlyRewardBase::PayPrize() {
    if (randomPrizes.empty()) {
        ks::Log::Error(std::string(typeName()) + " on \"" + name() +
                       "\": randomPrizes is empty; nothing is paid");
        return false;
    }
    ks::Handle<PlayerData> wallet = PlayerData::Instance();
    if (!wallet) {
        ks::Log::Error(std::string(typeName()) + " on \"" + name() +
                       "\": no PlayerData in the scene; nothing is paid");
        return false;
    }
    const int index = ks::Random::Global().Range(0, static_cast<int>(randomPrizes.size()));
    wallet->StageAddCoins(randomPrizes[static_cast<std::size_t>(index)]);
    return true;
}

void HourlyRewardBase::RewardUser() {
    // Paid only once the wait is over: a second event or a stray call pays nothing.
    if (_timerOn || time < timeAvailable()) {
        ks::Log::Info(std::string(typeName()) + ": the reward is not ready; nothing is paid");
        return;
    }
    // A chest that pays no prize skips PayPrize and goes straight to the restart.
    if (PaysPrize() && !PayPrize()) return;
    time = 0.0f;
    if (ks::Text* t = timerText.get()) t->text = "00:00:00";
    SetTimerOn(true);
    // One saved change: the prize, the restarted count and its instant.
    SaveCount();
}

void HourlyRewardBase::ShowHideDialog(bool state) {
    if (ks::GameObject* dialog = chestUIDialog.get()) dialog->SetActive(state);
    // Comes after SetActive, because PlayChests would pass over a page chest that is still hidden.
    PlayChests(_timerOn ? IDLE : EXCITED);
}

void HourlyRewardBase::DoSomething(const std::string&) {
    SavedPrefs::DeleteAll();
    SavedPrefs::Save();
    // The chest starts over too, or its next save would bring the old count back.
    time = 0.0f;
    SetTimerOn(true);
    ks::Log::Info("Deleted");
}

// Rebuilds the count as saved seconds plus time away: 20 s saved and 25 s away give 45 s. With
// reward4ScreenOn set, only the saved seconds return.
void HourlyRewardBase::RestoreCount() {
    time = SavedPrefs::GetFloat(TIMER_KEY, 0.0f);
    // A NaN would pass through the clamp below and fail the "remaining > 0" test in Update, ending
    // the wait at once.
    if (!std::isfinite(time)) time = 0.0f;
    if (!reward4ScreenOn) {
        const ks::WallTime now = ks::WallClock::Now();
        dT = now;
        const std::string stored = SavedPrefs::GetString(LASTSAVEDTIME, ks::WallClock::FormatLocal(now));
        if (const std::optional<ks::WallTime> saved = ks::WallClock::ParseLocal(stored, now.offsetSeconds)) {
            dT = *saved;
            // A clock set back gives no negative time away.
            time += static_cast<float>(std::max(0.0, now.SecondsSince(dT)));
        } else {
            ks::Log::Warning(std::string(typeName()) + ": \"LASTSAVEDTIME\" holds \"" + stored +
                             "\", which is no date and time; no time away is counted");
        }
    }
    // A long absence fills one wait and no more: with a 60 s wait, an hour away gives 60. A full
    // count still passes the readiness check in RewardUser.
    time = std::clamp(time, 0.0f, std::max(0.0f, timeAvailable()));
}

// If the store holds 12:00 and the clock now reads 10:00, 12:00 is written again; a restore at
// 12:30 then counts 30 minutes, not two and a half hours.
void HourlyRewardBase::SaveCount() {
    ks::WallTime stamp = ks::WallClock::Now();
    // Never move the instant back: a clock set back and then forward again must not count twice.
    const std::string stored = SavedPrefs::GetString(LASTSAVEDTIME, "");
    if (const std::optional<ks::WallTime> saved = ks::WallClock::ParseLocal(stored, stamp.offsetSeconds))
        if (saved->utcMicros > stamp.utcMicros) stamp = *saved;
    SavedPrefs::SetString(LASTSAVEDTIME, ks::WallClock::FormatLocal(stamp));
    SavedPrefs::SetFloat(TIMER_KEY, time);
    SavedPrefs::Save();
}

void HourlyRewardBase::OnApplicationPause(bool paused) {
    if (paused)
        SaveCount();
    else
        RestoreCount();
}

void HourlyRewardBase::OnApplicationQuit() {
    SaveCount();
}

void HourlyRewardBase::OnDestroy() {
    // A scene change destroys the chest: its count is saved then too.
    SaveCount();
}

ks::Handle<HourlyReward> HourlyReward::_instance;

// Searches the world only while the cached handle is empty, and returns an empty handle when there
// is no current world.
ks::Handle<HourlyReward> HourlyReward::Instance() {
    if (!_instance)
        if (ks::World* world = ks::World::currentOrNull())
            _instance = world->FindObjectOfType<HourlyReward>();
    return _instance;
}

// The base call saves the count. The shared handle is cleared only by the chest it points to, so
// destroying another one leaves it in place.
void HourlyReward::OnDestroy() {
    HourlyRewardBase::OnDestroy();
    if (_instance.get() == this) _instance = {};
}

void AnimEndEvent::Awake() {
    RegisterOperation("EndAnim", &AnimEndEvent::EndAnim);
    RegisterOperation("RewardUser", &AnimEndEvent::RewardUser);
}

void AnimEndEvent::EndAnim(const std::string&) {
    ks::Handle<HourlyReward> chest = HourlyReward::Instance();
    if (!chest) {
        ks::Log::Error("AnimEndEvent: no HourlyReward in the scene");
        return;
    }
    if (ks::GameObject* coins = chest->coinAnim.get()) coins->SetActive(true);
}

void AnimEndEvent::RewardUser(const std::string&) {
    ks::Handle<HourlyReward> chest = HourlyReward::Instance();
    if (!chest) {
        ks::Log::Error("AnimEndEvent: no HourlyReward in the scene");
        return;
    }
    // The burst is hidden afterwards even if RewardUser refused to pay.
    chest->RewardUser();
    if (ks::GameObject* coins = chest->coinAnim.get()) coins->SetActive(false);
}

}  // namespace kickstand
