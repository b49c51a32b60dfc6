/*
 * Registers the button operation, which passes the configured address to the system.
 */
#include "menus/links.h"

#include "engine/app/open_address.h"
#include "engine/core/log.h"
#include "menus/store_page.h"

namespace kickstand {

void Links::Awake() {
    RegisterOperation("RateUS", &Links::RateUS);
}

void Links::RateUS(const std::string& /*ignored*/) {
    const std::string& url = StorePageUrl();
    if (url.empty()) {
        // With no address set, the press only leaves a warning and nothing is opened.
        ks::Log::Warning("Links.RateUS: no store page address in data/settings.json (storePageUrl)");
        return;
    }
    ks::OpenAddress(url);
}

}  // namespace kickstand
