#include "engine/render/driver_pin.h"

#if defined(__SANITIZE_ADDRESS__)
#define KS_PIN_LIBRARIES 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KS_PIN_LIBRARIES 1
#endif
#endif

#ifdef KS_PIN_LIBRARIES
#include <dlfcn.h>
#include <link.h>

#include <string>
#include <vector>
#endif

namespace ks {

void PinLoadedLibrariesForLeakCheck() {
#ifdef KS_PIN_LIBRARIES
    static bool pinned = false;  // the first context loads the driver; later ones load nothing new
    if (pinned) return;
    pinned = true;
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, std::size_t, void* out) {
            if (info->dlpi_name && info->dlpi_name[0] != '\0')
                static_cast<std::vector<std::string>*>(out)->emplace_back(info->dlpi_name);
            return 0;
        },
        &names);
    // The handles are dropped on purpose: with RTLD_NODELETE the library stays whatever happens to them.
    for (const std::string& name : names) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace ks
