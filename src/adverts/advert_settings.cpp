/*
 * Turns the advert JSON into an AdvertSettings in one pass that carries on after a bad field, so a
 * single load can report several mistakes. LoadAdvertSettings reads the file and hands its text to
 * ParseAdvertSettings, whose helpers note problems on the JSON reader and return an empty or
 * default value. The enabled flag reaches the result last, once the reader has no errors to log.
 * MailDomainHost is the shared check of the mail domain, used while parsing and again when an
 * address is built.
 */
#include "adverts/advert_settings.h"

#include "engine/app/open_address.h"
#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace kickstand {

namespace {

/// An address setting: empty, or one the game may open.
std::string Address(const ks::JsonReader& r, std::string_view key) {
    std::string a = r.String(key, "");
    if (a.empty()) return a;
    // A refused address comes back empty, so callers see it as unset; the error noted here is what
    // tells the two apart.
    if (const std::string problem = ks::AddressProblem(a); !problem.empty()) {
        r.AddError(key, problem);
        return {};
    }
    return a;
}

/// A unit id: letters, digits and "-_~.:/" only, so it can be logged and compared safely.
std::string UnitId(const ks::JsonReader& r, std::string_view key) {
    std::string id = r.String(key);
    // An empty id passes the loop and is returned as it is; "unit 7" fails at the space.
    for (const char c : id) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                        std::string_view("-_~.:/").find(c) != std::string_view::npos;
        if (!ok) {
            r.AddError(key, "holds a character other than letters, digits and -_~.:/");
            return {};
        }
    }
    return id;
}

AdvertCreative ReadCreative(const ks::JsonReader& r) {
    AdvertCreative c;
    const std::string kind = r.String("kind");
    if (kind == "mission") {
        // An unknown kind keeps the default Bike; the error, not the value, is what keeps adverts
        // off.
        c.kind = AdvertCreative::Kind::Mission;
    } else if (kind != "bike") {
        r.AddError("kind", "must be \"bike\" or \"mission\"");
    }
    c.title = r.String("title");
    c.detail = r.String("detail", "");
    if (r.Has("color")) {
        const std::vector<ks::JsonReader> rgb = r.Array("color");
        if (rgb.size() == 3) {
            c.color = {rgb[0].AsNumber(1.0f), rgb[1].AsNumber(1.0f), rgb[2].AsNumber(1.0f), 1.0f};
        } else {
            r.AddError("color", "must be three numbers 0…1");
        }
    }
    return c;
}

}  // namespace

std::string AdvertSettings::SupportMail() const {
    const std::string host = MailDomainHost(mailDomain);
    if (mailLocalPart.empty() || host.empty()) return {};
    return mailLocalPart + "@" + host;
}

std::string MailDomainHost(std::string_view domainSetting) {
    // The size test comes first because front() needs a non-empty view; it also turns away a lone
    // "@".
    if (domainSetting.size() < 2 || domainSetting.front() != '@') return {};
    const std::string_view host = domainSetting.substr(1);
    return ks::IsHostName(host) ? std::string(host) : std::string();
}

std::string SupportMailto(const AdvertSettings& settings, std::string_view subject) {
    const std::string host = MailDomainHost(settings.mailDomain);
    if (host.empty()) return {};
    return ks::MailtoAddress(settings.mailLocalPart, host, subject);
}

AdvertSettings ParseAdvertSettings(std::string_view text, std::string_view file) {
    AdvertSettings s;
    ks::Result<nlohmann::json> doc = ks::JsonFile::Parse(text, file);
    if (!doc) {
        ks::Log::Error(doc.error() + "; adverts are off");
        return s;
    }
    ks::JsonReader r(*doc, std::string(file));
    // Held in a local until the end, so each early return leaves s.enabled false.
    const bool enabled = r.Bool("enabled");
    s.applicationId = UnitId(r, "applicationId");
    s.bannerId = UnitId(r, "bannerId");
    s.interstitialA = UnitId(r, "interstitialA");
    s.interstitialB = UnitId(r, "interstitialB");
    s.rewardedId = UnitId(r, "rewardedId");
    s.testDevice = UnitId(r, "testDevice");
    const ks::JsonReader reward = r.Object("reward");
    s.rewardAmount = reward.Int("amount");
    if (s.rewardAmount <= 0) reward.AddError("amount", "must be above zero");
    s.rewardType = reward.String("type");
    s.videoSeconds = r.Number("videoSeconds");
    // Written as a negated range so that NaN, which fails both comparisons, is refused too; 0 is
    // refused and 120 passes.
    if (!(s.videoSeconds > 0.0f && s.videoSeconds <= 120.0f))
        r.AddError("videoSeconds", "must lie in (0, 120]");
    s.interstitialCloseSeconds = r.Number("interstitialCloseSeconds", s.interstitialCloseSeconds);
    if (!(s.interstitialCloseSeconds >= 0.0f && s.interstitialCloseSeconds <= 60.0f))
        r.AddError("interstitialCloseSeconds", "must lie in [0, 60]");
    if (r.Has("interstitialOn")) {
        // A list in the file replaces the defaults instead of adding to them, so an empty array
        // leaves no method that shows an interstitial.
        s.interstitialOn.clear();
        for (const ks::JsonReader& name : r.Array("interstitialOn"))
            s.interstitialOn.push_back(name.AsString());
    }
    s.storeAddress = Address(r, "storeAddress");
    s.policyAddress = Address(r, "policyAddress");
    s.moreGamesAddress = Address(r, "moreGamesAddress");
    if (const std::optional<ks::JsonReader> mail = r.FindObject("mail")) {
        s.mailLocalPart = mail->String("localPart");
        s.mailDomain = mail->String("domain");
        // A bad domain is cleared after the error is noted, so SupportMail and SupportMailto give
        // empty text from these settings.
        if (MailDomainHost(s.mailDomain).empty()) {
            mail->AddError("domain", "must be an at sign and a host name (\"@example.com\")");
            s.mailDomain.clear();
        }
    }
    for (const ks::JsonReader& c : r.ArrayOrEmpty("creatives")) s.creatives.push_back(ReadCreative(c));
    if (r.LogErrors() > 0) {
        ks::Log::Error(std::string(file) + ": adverts are off until the file is mended");
        return s;
    }
    s.enabled = enabled;
    return s;
}

AdvertSettings LoadAdvertSettings() {
    ks::Result<std::string> text = ks::Resources::ReadText(kAdvertSettingsFile);
    if (!text) {
        ks::Log::Error(text.error() + "; adverts are off");
        return {};
    }
    return ParseAdvertSettings(*text, kAdvertSettingsFile);
}

}  // namespace kickstand
