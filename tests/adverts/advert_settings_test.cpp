// The advert settings file: the shipped one reads cleanly; a bad field is named with its file and keeps
// adverts off; the support mail is built safely from its parts.

#include <gtest/gtest.h>

#include "adverts/advert_settings.h"
#include "engine/core/log.h"

namespace kickstand {
namespace {

TEST(AdvertSettings, TheShippedFileReadsCleanly) {
    // Set up before the load, so that errors reported while reading are captured.
    ks::LogCapture log;
    const AdvertSettings s = LoadAdvertSettings();
    EXPECT_EQ(log.Count(ks::LogLevel::Error), 0);
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.rewardAmount, 250);
    EXPECT_EQ(s.rewardType, "coins");
    EXPECT_FALSE(s.rewardedId.empty());
    // Compared as a whole vector, so the order of the two names counts too.
    EXPECT_EQ(s.interstitialOn, (std::vector<std::string>{"OpenWin", "OpenLose"}));
    EXPECT_EQ(s.SupportMail(), "support@kickstand.example");
    EXPECT_FALSE(s.creatives.empty());
}

TEST(AdvertSettings, ABadFieldIsNamedAndLeavesAdvertsOff) {
    // Left without its closing brace so that cases can append fields. An appended field that
    // repeats a key, such as a second "reward" with amount 0, has to win over the 250 before it
    // for that case to fail as expected.
    const std::string good = R"({"enabled": true, "applicationId": "a", "bannerId": "b", "interstitialA": "c",
        "interstitialB": "d", "rewardedId": "e", "testDevice": "f", "reward": {"amount": 250, "type": "coins"},
        "videoSeconds": 15 )";
    struct Case {
        const char* why;
        std::string text;
        std::string error;  // empty: reads cleanly, adverts on
    };
    // Apart from the first, each case breaks one thing. A broken field is expected under its
    // dotted path, as in "reward.amount"; text that does not parse has no field to name, so just
    // the file name is looked for.
    const Case cases[] = {
        {"all there", good + "}", ""},
        {"no rewarded id", R"({"enabled": true, "applicationId": "a", "bannerId": "b", "interstitialA": "c",
            "interstitialB": "d", "testDevice": "f", "reward": {"amount": 250, "type": "coins"}, "videoSeconds": 15})",
         "adverts.json: rewardedId"},
        {"a reward of nothing", good + R"(, "reward": {"amount": 0, "type": "coins"}})",
         "adverts.json: reward.amount"},
        {"a policy page that is no web address", good + R"(, "policyAddress": "file:///etc/passwd"})",
         "adverts.json: policyAddress"},
        {"a mail domain without its at sign",
         good + R"(, "mail": {"localPart": "s", "domain": "example.com"}})", "adverts.json: mail.domain"},
        {"a unit id with a quote", good + R"(, "bannerId": "b\"; rm"})", "adverts.json: bannerId"},
        {"not JSON", "{enabled", "adverts.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A fresh capture for each case keeps one case's errors out of the next one's count.
        ks::LogCapture log;
        const AdvertSettings s = ParseAdvertSettings(c.text);
        if (c.error.empty()) {
            EXPECT_TRUE(s.enabled);
            EXPECT_EQ(log.Count(ks::LogLevel::Error), 0);
        } else {
            EXPECT_FALSE(s.enabled);
            EXPECT_TRUE(log.Contains(ks::LogLevel::Error, c.error));
        }
    }
}

TEST(AdvertSettings, TheSupportMailIsEscapedAndItsDomainChecked) {
    struct Case {
        const char* why;
        std::string localPart, domain, mailto;
    };
    // An empty mailto means the address is refused. In the local part "&" becomes %26 and "?"
    // becomes %3F, as they would otherwise split or start the query; "ü" is escaped by its two
    // UTF-8 bytes, C3 and BC.
    const Case cases[] = {
        {"plain", "support", "@kickstand.example", "mailto:support@kickstand.example?subject=Hi"},
        {"an ampersand", "a&b", "@kickstand.example", "mailto:a%26b@kickstand.example?subject=Hi"},
        {"a question mark", "x?y", "@kickstand.example", "mailto:x%3Fy@kickstand.example?subject=Hi"},
        {"a letter beyond ASCII", "ü", "@kickstand.example", "mailto:%C3%BC@kickstand.example?subject=Hi"},
        {"a domain with a space", "support", "@bad host", ""},
        {"a domain without its at sign", "support", "kickstand.example", ""},
        {"no local part", "", "@kickstand.example", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        AdvertSettings s;
        s.mailLocalPart = c.localPart;
        s.mailDomain = c.domain;
        EXPECT_EQ(SupportMailto(s, "Hi"), c.mailto);
    }
}

}  // namespace
}  // namespace kickstand
