#pragma once
// The advert settings the game reads from data/adverts.json: the house advert service's unit ids, the
// rewarded video's reward and length, the publisher's addresses, the support mail and the house
// creatives. No id lives in code: a missing or bad file leaves adverts off.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"

namespace kickstand {

inline constexpr const char* kAdvertSettingsFile = "adverts.json";

/// One house advert: a bike (name, price) or a mission (name, what it pays).
struct AdvertCreative {
    enum class Kind { Bike, Mission };
    Kind kind = Kind::Bike;
    std::string title;
    std::string detail;
    ks::Color color{0.95f, 0.55f, 0.16f, 1.0f};
};

struct AdvertSettings {
    /// Off: nothing loads or shows, advert-only widgets stay invisible.
    bool enabled = false;
    std::string applicationId;
    std::string bannerId;
    /// Interstitial unit ids of AdmobManager (A) and AdmobManager2 (B).
    std::string interstitialA;
    std::string interstitialB;
    std::string rewardedId;
    std::string testDevice;
    /// What a watched video pays.
    int rewardAmount = 250;
    std::string rewardType = "coins";
    /// How long a rewarded video runs before it can be closed (s, real time).
    float videoSeconds = 15.0f;
    /// How long a house interstitial shows before it can be closed (s, real time).
    float interstitialCloseSeconds = 3.0f;
    /// Publisher method names that show a house interstitial.
    std::vector<std::string> interstitialOn{"OpenWin", "OpenLose"};
    std::string storeAddress;
    std::string policyAddress;
    std::string moreGamesAddress;
    /// The support mail: local part and domain ("@example.com", the at sign first).
    std::string mailLocalPart;
    std::string mailDomain;
    std::vector<AdvertCreative> creatives;

    /// The support mail's address ("support@example.com"); empty when either part is unset.
    std::string SupportMail() const;
};

/// Reads settings from JSON text; every bad field is logged with the file and field, and a file with
/// any error gives adverts off (the fields it read stay for the service buttons' answers).
AdvertSettings ParseAdvertSettings(std::string_view text, std::string_view file = kAdvertSettingsFile);
/// Reads data/adverts.json; a missing file logs and gives adverts off.
AdvertSettings LoadAdvertSettings();

/// The host of a mail domain setting: "@example.com" gives "example.com"; empty when it has no
/// leading at sign or is no host name.
std::string MailDomainHost(std::string_view domainSetting);
/// "mailto:" the support address (escaped local part, checked host), with a subject; empty when the
/// local part is empty or the domain is bad.
std::string SupportMailto(const AdvertSettings& settings, std::string_view subject);

}  // namespace kickstand
