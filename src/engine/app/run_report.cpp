/*
 * Logs run figures whenever game time reaches the next mark, reading memory use from the Linux
 * proc file system.
 */
#include "engine/app/run_report.h"

#include <unistd.h>

#include <cstdio>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ks {

long long ResidentKilobytes() {
    std::FILE* f = std::fopen("/proc/self/statm", "r");
    if (!f) return 0;
    long long pages = 0, resident = 0;
    const int read = std::fscanf(f, "%lld %lld", &pages, &resident);
    std::fclose(f);
    // The second field of statm counts resident pages: 500 pages of 4096 bytes give 2000 kB.
    return read == 2 ? resident * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

void RunReport::Observe(const World& world, const FrameStats& stats) {
    // The small slack absorbs rounding in the summed frame times. A long frame gives one report,
    // not several: with an interval of 10, a jump to 35 logs once and moves the mark to 40.
    if (every_ <= 0.0 || stats.simSeconds() + 1e-9 < next_) return;
    while (next_ <= stats.simSeconds() + 1e-9) next_ += every_;
    char line[160];
    std::snprintf(line, sizeof line, "report: sim_seconds=%.1f frames=%lld objects=%zu rss_kb=%lld",
                  stats.simSeconds(), stats.frames(), world.objectCount(), ResidentKilobytes());
    Log::Info(line);
}

}  // namespace ks
