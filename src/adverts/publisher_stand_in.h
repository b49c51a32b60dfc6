#pragma once
// The publisher's Android layer, played here: it logs and records every call; answers the four set
// calls a frame later from the settings ("SetEmail": the mail's local part; the others "1" when their
// address or the mail is set, else "-1"); "WatchADGetCoin" plays a rewarded video whose reward sends
// GetCoinReward to "UIManager"; "MoreGame" and "Policy" open their addresses and "Zhuxiao" a mail to
// support; the `interstitialOn` names show a house interstitial; every other name is only logged.
//
// Test mode: hold the answers (the channel's `hold`), give any answer (Give), or make named calls fail.

#include <memory>
#include <string>
#include <vector>

#include "adverts/publisher_layer.h"
#include "adverts/rewarded_video.h"

namespace kickstand {

class AdvertService;

inline constexpr const char* kWatchAdMethod = "WatchADGetCoin";
inline constexpr const char* kUiManagerObject = "UIManager";
inline constexpr const char* kCoinRewardOperation = "GetCoinReward";

class PublisherStandIn final : public PublisherLayer {
public:
    explicit PublisherStandIn(AdvertService& service);

    void Call(std::string_view method, std::span<const std::string> arguments) override;

    struct Record {
        std::string method;
        std::vector<std::string> arguments;
    };
    const std::vector<Record>& calls() const { return calls_; }
    int Count(std::string_view method) const;
    void ClearCalls() { calls_.clear(); }

    /// Test mode: calls of these names throw, as a failing Android call would.
    std::vector<std::string> failing;
    /// Test mode: an answer of the test's choosing, checked and delivered from the next frame.
    void Give(std::string object, std::string operation, std::string value);

private:
    void AnswerSetCall(std::string_view method, std::span<const std::string> arguments);
    void WatchAdForCoins();

    AdvertService& service_;
    std::vector<Record> calls_;
    std::shared_ptr<RewardListener> coinVideo_;
};

}  // namespace kickstand
