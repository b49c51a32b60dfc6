#pragma once
// A rewarded video as a component holds one: load it, ask whether it is loaded, show it. A video is
// loaded once and used up by its show. The listener hears the reward (once per show, when the countdown
// is done) and the close; a component that is destroyed mid-show takes its listener with it, so nothing
// is paid to a scene that is gone.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace kickstand {

struct RewardListener {
    /// The reward event: amount and type from the settings.
    std::function<void(double amount, const std::string& type)> rewarded;
    /// The advert closed; `rewarded` tells whether the reward was earned first.
    std::function<void(bool rewarded)> closed;
};

class RewardedVideo {
public:
    RewardedVideo() : listener_(std::make_shared<RewardListener>()) {}

    RewardListener& listener() { return *listener_; }

    /// Asks the current world's advert service for a video of this unit; false when none can be had
    /// (adverts off, a wrong unit id, no fill).
    bool LoadAd(std::string_view unitId);
    bool IsLoaded() const { return loaded_; }
    /// Shows the loaded video; false when none is loaded or the show was refused (it stays loaded).
    bool Show(std::string_view who);

private:
    std::shared_ptr<RewardListener> listener_;
    bool loaded_ = false;
};

}  // namespace kickstand
