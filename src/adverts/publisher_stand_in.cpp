/*
 * Plays the publisher's side of each named call: it records and logs the call, then answers, opens
 * an address or shows an advert. Answers go through the service's answer channel, stamped with the
 * next frame, so the caller's hook can finish first. The coin video is the slow case: its answer
 * is posted by the reward event, and an ending without a reward withdraws the expectation.
 */
#include "adverts/publisher_stand_in.h"

#include <algorithm>
#include <stdexcept>

#include "adverts/advert_service.h"
#include "engine/app/open_address.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace kickstand {

namespace {

// During frame 41 this gives 42; without a world it gives 0.
long long NextFrame() {
    const ks::World* world = ks::World::currentOrNull();
    return world ? world->time().frameCount + 1 : 0;
}

std::string Joined(std::span<const std::string> arguments) {
    std::string out;
    // Each argument is cut to 64 bytes for the log only; the record keeps the full text.
    for (const std::string& a : arguments) out += (out.empty() ? "" : ", ") + a.substr(0, 64);
    return out;
}

}  // namespace

PublisherStandIn::PublisherStandIn(AdvertService& service) : service_(service) {}

int PublisherStandIn::Count(std::string_view method) const {
    return static_cast<int>(
        std::count_if(calls_.begin(), calls_.end(), [&](const Record& r) { return r.method == method; }));
}

void PublisherStandIn::Give(std::string object, std::string operation, std::string value) {
    service_.answers().Post(std::move(object), std::move(operation), std::move(value), NextFrame());
}

void PublisherStandIn::Call(std::string_view method, std::span<const std::string> arguments) {
    // Recorded before the failure test, so Count includes calls that throw.
    calls_.push_back({std::string(method), {arguments.begin(), arguments.end()}});
    ks::Log::Info("Publisher call " + std::string(method) + "(" + Joined(arguments) + ")");
    if (std::find(failing.begin(), failing.end(), method) != failing.end())
        throw std::runtime_error("the publisher layer failed " + std::string(method));

    const AdvertSettings& s = service_.settings();
    if (method == "SetEmail" || method == "SetMoreGame" || method == "SetPolicy" || method == "SetZhuxiao") {
        AnswerSetCall(method, arguments);
    } else if (method == kWatchAdMethod) {
        WatchAdForCoins();
    } else if (method == "MoreGame") {
        ks::OpenAddress(s.moreGamesAddress);
    } else if (method == "Policy") {
        ks::OpenAddress(s.policyAddress);
    } else if (method == "Zhuxiao") {
        const std::string mail = SupportMailto(s, "Account cancellation");
        if (mail.empty()) {
            ks::Log::Warning("No support mail is set: nothing to open for Zhuxiao");
        } else {
            ks::OpenAddress(mail);
        }
    } else if (std::find(s.interstitialOn.begin(), s.interstitialOn.end(), method) !=
               s.interstitialOn.end()) {
        // Reached only by names the branches above did not take: listing "Policy" in
        // interstitialOn shows no advert.
        service_.ShowHouseInterstitial(method);
    }
}

void PublisherStandIn::AnswerSetCall(std::string_view method, std::span<const std::string> arguments) {
    // Without exactly three arguments the answer's target is unknown. OpenAD tests the same count
    // before it announces.
    if (arguments.size() != 3) {
        ks::Log::Warning("Publisher call " + std::string(method) + " needs three arguments");
        return;
    }
    const AdvertSettings& s = service_.settings();
    const bool mailSet = !s.SupportMail().empty();
    std::string value = "-1";
    if (method == "SetEmail") {
        // Only the local part is sent; EmailManager appends the mail domain from the settings.
        if (mailSet) value = s.mailLocalPart;
    } else if (method == "SetMoreGame") {
        if (!s.moreGamesAddress.empty()) value = "1";
    } else if (method == "SetPolicy") {
        if (!s.policyAddress.empty()) value = "1";
    } else if (mailSet) {
        // This is the SetZhuxiao case: its press opens a mail to support, so the button depends on
        // the support mail and not on a page address.
        value = "1";
    }
    service_.answers().Post(arguments[0], arguments[1], value, NextFrame());
}

void PublisherStandIn::WatchAdForCoins() {
    // OpenAD announces the coin answer before the call arrives here, so the paths that end without
    // a reward must take it back.
    auto withdraw = [this] { service_.answers().Withdraw(kUiManagerObject, kCoinRewardOperation); };
    if (service_.showing()) {  // one video at a time; the one showing keeps its listener
        ks::Log::Info("Publisher video refused: another advert is showing");
        withdraw();
        return;
    }
    if (!service_.CanLoadRewarded(service_.settings().rewardedId)) {
        service_.LoadRewarded(service_.settings().rewardedId);  // logs why
        withdraw();
        return;
    }
    // A fresh listener for each show, held by this object while the video plays.
    coinVideo_ = std::make_shared<RewardListener>();
    coinVideo_->rewarded = [this](double, const std::string&) {
        service_.answers().Post(kUiManagerObject, kCoinRewardOperation, "", NextFrame());
    };
    coinVideo_->closed = [withdraw](bool rewarded) {
        // After a reward the answer is already posted and must stay expected until it is
        // delivered.
        if (!rewarded) withdraw();
    };
    if (!service_.ShowRewarded(coinVideo_, kWatchAdMethod)) withdraw();
}

}  // namespace kickstand
