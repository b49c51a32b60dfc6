/*
 * Keeps every distinct message for the life of the process; the mutex guards that set and is
 * released before logging.
 */
#include "engine/input/log_once.h"

#include <mutex>
#include <set>
#include <string>

#include "engine/core/log.h"

namespace ks {

void LogErrorOnce(std::string_view message) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> seen;
    {
        const std::lock_guard lock(mutex);
        if (seen.contains(message)) return;
        seen.emplace(message);
    }
    Log::Error(message);
}

}  // namespace ks
