/*
 * Turns the mission file into a MissionLabTuning, starting from the built-in values and
 * overwriting a field when its replacement passes the checks. Loading reads the text and hands it
 * to the parser, which can also be called directly with text from elsewhere. A file that can't be
 * read or parsed gives the built-in values, so callers get a usable result either way.
 */
#include "scenes/mission_lab/lab_tuning.h"

#include <string>

#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/resources.h"

namespace kickstand {

namespace {

// The fallback is also the default for the lookup, so a field keeps its value both when it is
// absent and when it is refused. Zero is refused here, while Reward accepts it.
float PositiveTime(const ks::JsonReader& r, std::string_view key, float fallback) {
    const float v = r.Number(key, fallback);
    if (v > 0.0f) return v;
    r.AddError(key, "must be a time above zero (s)");
    return fallback;
}

int Reward(const ks::JsonReader& r, std::string_view key, int fallback) {
    const int v = r.Int(key, fallback);
    if (v >= 0) return v;
    r.AddError(key, "must not be negative");
    return fallback;
}

void ReadPlain(const ks::JsonReader& missions, std::string_view id, PlainFinishTuning& t) {
    const ks::JsonReader m = missions.Object(id);
    t.timeToBeat = PositiveTime(m, "timeToBeat", t.timeToBeat);
    t.firstReward = Reward(m, "firstReward", t.firstReward);
    t.laterReward = Reward(m, "laterReward", t.laterReward);
}

void ReadScored(const ks::JsonReader& missions, std::string_view id, ScoredFinishTuning& t) {
    const ks::JsonReader m = missions.Object(id);
    const std::vector<ks::JsonReader> times = m.Array("timesToBeat");
    const std::vector<ks::JsonReader> rewards = m.Array("rewards");
    if (times.size() == 3 && rewards.size() == 3) {
        // Times and rewards are read into a copy and taken over together or not at all. Times of
        // 60, 75 and 0 leave all three old times and all three old rewards in place, so an
        // objective can't end up with a new time and an old reward.
        ScoredFinishTuning read = t;
        bool ok = true;
        for (std::size_t j = 0; j < 3; ++j) {
            // The default of -1 fails both checks below, so an entry that can't be read as a
            // number refuses the whole set.
            read.timesToBeat[j] = times[j].AsNumber(-1.0f);
            read.rewards[j] = rewards[j].AsInt(-1);
            ok = ok && read.timesToBeat[j] > 0.0f && read.rewards[j] >= 0;
        }
        if (ok)
            t = read;
        else
            m.AddError("timesToBeat", "needs three times above zero and three rewards not below zero");
    } else if (m.Has("timesToBeat") && m.Has("rewards")) {
        // Reached when both lists are there but one has the wrong length, such as two times with
        // three rewards.
        m.AddError("timesToBeat", "needs three times and three rewards, one per objective");
    }
    // Read on its own, so it still takes effect when the two lists were refused.
    t.againReward = Reward(m, "againReward", t.againReward);
}

}  // namespace

MissionLabTuning ParseMissionLabTuning(std::string_view text, std::string_view source) {
    MissionLabTuning t;
    ks::Result<nlohmann::json> doc = ks::JsonFile::Parse(text, source);
    if (!doc) {
        ks::Log::Error(doc.error() + "; the MissionLab keeps its built-in times and rewards");
        return t;
    }
    const ks::JsonReader r(*doc, std::string(source));
    const ks::JsonReader missions = r.Object("missions");
    ReadPlain(missions, "1", t.mission1);
    ReadPlain(missions, "6", t.mission6);
    ReadPlain(missions, "15", t.mission15);
    ReadScored(missions, "T3", t.t3);
    // Logged after every mission has been read, so one load reports all the bad fields together.
    r.LogErrors();
    return t;
}

MissionLabTuning LoadMissionLabTuning(std::string_view resource) {
    ks::Result<std::string> text = ks::Resources::ReadText(resource);
    if (!text) {
        ks::Log::Error(text.error() + "; the MissionLab keeps its built-in times and rewards");
        return MissionLabTuning{};
    }
    return ParseMissionLabTuning(*text, resource);
}

}  // namespace kickstand
