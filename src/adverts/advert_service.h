#pragma once
// The house advert service: the platform the game's advert components stand on, in place of a mobile
// advertising SDK. Banners (strips at the bottom or top), interstitials (they load; only the publisher
// stand-in shows house ones), rewarded videos (a full-screen advert that counts down in real time and
// pays once when done), the publisher stand-in and the channel its answers come back through.
//
// While a full-screen advert shows it covers every canvas, holds the input capture (all pointers and
// keys) and holds the time scale at 0; its countdown runs in unscaled time and stops while the app is
// paused. It cannot be closed before the countdown ends, then the reward event comes once and a close
// button appears; Escape before that cancels without a reward. A scene load ends it, unpaid.
//
// Nothing full-screen starts, and no banner shows, while a bike moves (break_gate.h); a refused show is
// logged. With adverts off (the settings' "enabled", or --no-adverts) nothing loads or shows.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "adverts/advert_settings.h"
#include "adverts/advert_views.h"
#include "adverts/answer_channel.h"
#include "adverts/rewarded_video.h"
#include "engine/core/engine_system.h"
#include "engine/core/handle.h"

namespace ks {
class GameObject;
}

namespace kickstand {

class BikeComponent;
class PublisherStandIn;

/// A request for an advert: the test devices it names ("SIMULATOR" is the emulator).
struct AdRequest {
    std::vector<std::string> testDevices;
};

inline constexpr std::string_view kEmulatorTestDevice = "SIMULATOR";

class AdvertService final : public ks::EngineSystem {
public:
    /// Reads data/adverts.json; the command line's --no-adverts turns adverts off.
    AdvertService();
    explicit AdvertService(AdvertSettings settings);
    ~AdvertService() override;

    const AdvertSettings& settings() const { return settings_; }
    /// Adverts on: the settings allow them and the command line did not turn them off.
    bool enabled() const { return settings_.enabled; }
    void SetEnabled(bool on) { settings_.enabled = on; }
    /// Replaces the settings (tests, the lab); what is loaded or showing stays.
    void SetSettings(AdvertSettings settings) { settings_ = std::move(settings); }

    // ---- Test mode
    /// No video is available (no fill): rewarded loads fail.
    bool noFill = false;

    /// An advert component initialises the service with the application id (each does, in its own
    /// creation hook); a wrong id is logged.
    void Initialize(std::string_view applicationId);
    int initializations() const { return initializations_; }

    // ---- Banners
    struct Banner {
        int id = 0;
        BannerSize size = BannerSize::Standard;
        BannerPosition position = BannerPosition::Bottom;
        bool loaded = false;
        bool test = false;
        ks::Handle<ks::GameObject> view;
    };
    /// A banner view for this unit; 0 (logged) for an unknown unit id. It shows once loaded.
    int CreateBanner(std::string_view unitId, BannerSize size, BannerPosition position);
    /// Loads a banner; nothing loads with adverts off.
    void LoadBanner(int id, const AdRequest& request);
    void DestroyBanner(int id);
    const std::vector<Banner>& banners() const { return banners_; }
    /// Whether the banner's strip is on screen this frame.
    bool BannerShowing(int id) const;

    // ---- Interstitials: they load and are never shown by the SDK's operations.
    int CreateInterstitial(std::string_view unitId);
    void LoadInterstitial(int id, const AdRequest& request);
    void DestroyInterstitial(int id);
    std::size_t interstitialCount() const { return interstitials_.size(); }

    // ---- Rewarded videos
    /// Whether a rewarded video of this unit can be had now (on, right id, a fill).
    bool CanLoadRewarded(std::string_view unitId) const;
    /// Loads one; false (logged) when none can be had.
    bool LoadRewarded(std::string_view unitId);
    /// Starts the full-screen video for this listener; false (logged) when another advert shows,
    /// adverts are off or a bike moves.
    bool ShowRewarded(std::weak_ptr<RewardListener> listener, std::string_view who);
    /// A house interstitial (the publisher's "OpenWin", "OpenLose"): closable after a few seconds,
    /// never pays; false (logged) as for ShowRewarded.
    bool ShowHouseInterstitial(std::string_view reason);

    // ---- The full-screen advert in progress
    bool showing() const { return show_ != nullptr; }
    /// Seconds left before it can be closed; 0 when none shows.
    float secondsLeft() const;
    /// Whether the close button is up.
    bool closable() const;
    const FullScreenAdvertView* view() const;
    /// The close button's operation: closes once the countdown is done.
    void Close();

    // ---- The publisher
    PublisherStandIn& standIn() { return *standIn_; }
    AnswerChannel& answers() { return answers_; }

    void OnBeforeUpdate(ks::World& world) override;
    void OnSceneUnloading(ks::World& world) override;

private:
    struct Show;
    bool MayStartFullScreen(ks::World& world, std::string_view who);
    void StartShow(ks::World& world, std::unique_ptr<Show> show, bool rewarded);
    void EndShow(bool cancelled);
    void UpdateShow(ks::World& world);
    void UpdateBanners(const ks::World& world);
    const AdvertCreative& NextCreative();

    AdvertSettings settings_;
    int initializations_ = 0;
    int nextId_ = 1;
    std::vector<Banner> banners_;
    std::vector<int> interstitials_;
    std::unique_ptr<Show> show_;
    std::size_t creative_ = 0;
    bool bikeMoving_ = false;
    // The bikes of the scene, searched for at most once a second (a scene may add one later).
    std::vector<ks::Handle<BikeComponent>> bikes_;
    float sinceBikeSearch_ = 1.0f;
    int shownSecond_ = -1;
    AnswerChannel answers_;
    std::unique_ptr<PublisherStandIn> standIn_;
};

}  // namespace kickstand
