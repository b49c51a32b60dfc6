/*
 * Builds the table of times and coins from JSON text. It starts from defaults that pay nothing and
 * replaces a mission's entry only after its checks, so a rejected entry leaves the default whole
 * and the loop goes on to the next. Text that cannot be read or parsed yields the defaults alone.
 */
#include "missions/level_mission_times.h"

#include <algorithm>
#include <string>

#include "engine/core/json_file.h"
#include "engine/core/log.h"

namespace kickstand {

namespace {

LevelMissionTable Defaults() {
    LevelMissionTable table;
    // Numbered missions already hold one 60 s time from the member initialiser; T missions need
    // three, one per objective.
    for (std::size_t i = 0; i < kLevelMissionCount; ++i)
        if (IsTMission(i)) table[i].timeToBeat = {60.0f, 60.0f, 60.0f};
    return table;
}

// Zero is accepted; a negative amount is recorded as an error and read as 0, without rejecting the
// mission.
int NotNegative(const ks::JsonReader& r, std::string_view key) {
    const int v = r.Int(key);
    if (v >= 0) return v;
    r.AddError(key, "must not be negative");
    return 0;
}

}  // namespace

LevelMissionTable ParseLevelMissionTimes(std::string_view text, std::string_view source) {
    LevelMissionTable table = Defaults();
    ks::Result<nlohmann::json> doc = ks::JsonFile::Parse(text, source);
    if (!doc) {
        ks::Log::Error(doc.error() + "; every mission asks 60 s and pays nothing");
        return table;
    }
    const ks::JsonReader r(*doc, std::string(source));
    std::array<bool, kLevelMissionCount> seen{};
    for (const ks::JsonReader& m : r.Array("missions")) {
        const std::string id = m.String("mission");
        const std::optional<std::size_t> index = FindLevelMission(id);
        if (!index) {
            m.AddError("mission", "names no mission (\"1\" ... \"16\", \"T1\" ... \"T9\")");
            continue;
        }
        // A repeat is reported but still processed, so the last valid listing wins.
        if (seen[*index]) m.AddError("mission", "mission " + id + " is listed twice");
        // Marked before the checks below, so a rejected entry is not also reported as missing.
        seen[*index] = true;
        LevelMissionTimes t;
        // Drops the initial 60 s, which would otherwise stay in front of the parsed times and
        // spoil the count.
        t.timeToBeat.clear();
        // The fallback of -1 fails the positive check below.
        for (const ks::JsonReader& e : m.Array("timeToBeat")) t.timeToBeat.push_back(e.AsNumber(-1.0f));
        const std::size_t wanted = IsTMission(*index) ? 3 : 1;
        bool good = t.timeToBeat.size() == wanted;
        // Each time must be below the one before: 60, 50, 40 passes, while 60, 60, 40 stops at j =
        // 1.
        for (std::size_t j = 0; good && j < t.timeToBeat.size(); ++j)
            good = t.timeToBeat[j] > 0.0f && (j == 0 || t.timeToBeat[j] < t.timeToBeat[j - 1]);
        if (!good) {
            m.AddError("timeToBeat", IsTMission(*index)
                                         ? "needs three positive times, each stricter than the last"
                                         : "needs one positive time");
            continue;
        }
        if (IsTMission(*index)) {
            const std::vector<ks::JsonReader> rewards = m.Array("objectiveRewards");
            // Leaving here also discards the times already parsed, because the entry is stored
            // only at the end.
            if (rewards.size() != 3) {
                m.AddError("objectiveRewards", "needs three amounts");
                continue;
            }
            // Negative rewards are raised to 0 without an error entry.
            for (std::size_t j = 0; j < 3; ++j) t.objectiveRewards[j] = std::max(0, rewards[j].AsInt(0));
            t.zeroCoins = NotNegative(m, "zeroCoins");
        } else {
            t.firstPass = NotNegative(m, "firstPass");
            t.laterPass = NotNegative(m, "laterPass");
        }
        table[*index] = std::move(t);
    }
    for (std::size_t i = 0; i < kLevelMissionCount; ++i)
        if (!seen[i]) r.AddError("missions", "mission " + std::string(LevelMissionId(i)) + " is missing");
    r.LogErrors();
    return table;
}

LevelMissionTable LoadLevelMissionTimes(std::string_view resource) {
    ks::Result<std::string> text = ks::Resources::ReadText(resource);
    if (!text) {
        ks::Log::Error(text.error() + "; every mission asks 60 s and pays nothing");
        return Defaults();
    }
    return ParseLevelMissionTimes(*text, resource);
}

}  // namespace kickstand
