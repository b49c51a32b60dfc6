#pragma once
// What every fuzz target needs: the log kept quiet (thousands of bad inputs a second).
#include "engine/core/log.h"

namespace ks::fuzz {

inline void QuietLog() {
    static const bool quiet = [] {
        Log::SetStderrEnabled(false);
        return true;
    }();
    (void)quiet;
}

}  // namespace ks::fuzz
