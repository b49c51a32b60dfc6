#pragma once
// The reward chest: a timer counts the seconds towards a claim (also while the app is closed, from the
// wall clock), a bar fills and a label counts down "HH:MM:SS"; when the time is up the chests turn
// "excited" and the claim button wakes; claiming plays the chest's "clicked" clip, whose events pay a
// random prize into PlayerData and restart the count.
//
// The count is saved with the wall-clock instant on pause, quit, a claim and when the chest goes away,
// and restored on creation and resume. Time away is taken between UTC instants, is never negative, and
// the restored count is held within [0, wait]; a save never moves the stored instant back, so setting
// the clock back and forward again earns nothing; unreadable stored time counts no time away.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation.h"
#include "engine/core/behaviour.h"
#include "engine/core/wall_clock.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace kickstand {

/// The remaining span as "HH:MM:SS", each part cut to whole units (59.7 s is "00:00:59").
std::string FormatCountdown(double remainingSeconds);

class HourlyRewardBase : public ks::Behaviour {
public:
    static constexpr std::string_view IDLE = "idle";
    static constexpr std::string_view EXCITED = "excited";
    static constexpr std::string_view CLICKED = "clicked";
    static constexpr std::string_view TIMER_KEY = "TIMER_REWARD";
    static constexpr std::string_view LASTSAVEDTIME = "LASTSAVEDTIME";

    /// Count only while the app runs: time away is not added.
    bool reward4ScreenOn = false;
    /// The wait (min).
    float rewardTimeInMinutes = 1.0f;
    /// The possible prizes, one drawn with equal chance (PLAYER_COINS).
    std::vector<int32_t> randomPrizes;
    /// Fills from 0 to 1 while counting.
    ks::Handle<ks::Image> progressBar;
    /// The chests on the main screen and on the reward page: clip players with "idle", "excited" and
    /// (the page's) "clicked".
    ks::Handle<ks::Animation> chestAnimMain;
    ks::Handle<ks::Animation> chestAnimPage;
    ks::Handle<ks::Button> claimRewardBtn;
    ks::Handle<ks::GameObject> chestUIDialog;
    /// Shown while the prize is paid.
    ks::Handle<ks::GameObject> coinAnim;
    ks::Handle<ks::Text> timerText;
    /// Seconds counted.
    float time = 0.0f;
    /// The stored wall-clock instant last read back.
    ks::WallTime dT;

    /// The wait (s).
    float timeAvailable() const { return rewardTimeInMinutes * 60.0f; }
    bool TimerOn() const { return _timerOn; }
    /// Running: claim button off, chests idle; stopped (time up): claim button on, chests excited.
    void SetTimerOn(bool on);

    /// Claim button: the page's chest plays "clicked" (its events pay). Ignored while the time runs.
    void ClaimPlayerReward(const std::string& ignored = {});
    /// Pays (when this chest pays) and restarts; does nothing while the time is not up.
    void RewardUser();
    /// Shows or hides the reward dialog; chests idle while the time runs, else excited.
    void ShowHideDialog(bool state);
    /// Deletes every saved value ("Reset all"); logs "Deleted".
    void DoSomething(const std::string& ignored = {});

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;

protected:
    HourlyRewardBase() = default;
    /// HourlyReward pays a prize; HourlyReward1 only restarts.
    virtual bool PaysPrize() const = 0;
    /// Runs after the count on every frame tick.
    virtual void AfterCount() {}
    /// Where the prize goes; false when it could not be paid (nothing restarts then).
    bool PayPrize();

private:
    void RestoreCount();
    void SaveCount();
    void PlayChests(std::string_view state) const;

    bool _timerOn = false;
};

class HourlyReward final : public HourlyRewardBase {
public:
    std::string_view typeName() const override { return "HourlyReward"; }
    /// The HourlyReward in use: found in the loaded scenes on first use, empty when there is none.
    static ks::Handle<HourlyReward> Instance();
    void OnDestroy() override;

protected:
    bool PaysPrize() const override { return true; }

private:
    static ks::Handle<HourlyReward> _instance;
};

/// On the chest's animated object: the "clicked" clip's events call these.
class AnimEndEvent final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "AnimEndEvent"; }
    /// Shows the coin burst of the chest in use.
    void EndAnim(const std::string& ignored = {});
    /// Pays through the chest in use, then hides its coin burst.
    void RewardUser(const std::string& ignored = {});
    void Awake() override;
};

}  // namespace kickstand
