/*
 * Pins the names under which progress is saved and who may touch the store. The first two tests
 * compare the key table with a handwritten copy, then check that the named constants and the
 * per-bike key functions yield keys from that table. The last test reads the source tree itself
 * and fails when game code includes the store directly instead of going through the progress
 * layer.
 */
#include "progress/pref_keys.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace kickstand {
namespace {

TEST(PrefKeys, IndexMatchesTheSavedDataLayout) {
    // Written out by hand from the saved-data layout: a rename here breaks every player's progress.
    struct Row {
        // Compared letter for letter. Odd spellings such as "langaugeINT" are part of the saved
        // data and must stay as they are.
        const char* key;
        keys::SavedType type;
        // The default is kept as text for every type, so an Int row says "1000" and not 1000.
        const char* defaultValue;
    };
    const Row expected[] = {
        {"coins", keys::SavedType::Int, "0"},           {"PLAYER_COINS", keys::SavedType::Int, "1000"},
        {"Moto1Comprada", keys::SavedType::Int, "0"},   {"Moto2Comprada", keys::SavedType::Int, "0"},
        {"Moto3Comprada", keys::SavedType::Int, "0"},   {"MotoPurchased_0", keys::SavedType::Int, "1"},
        {"MotoPurchased_1", keys::SavedType::Int, "0"}, {"MotoPurchased_2", keys::SavedType::Int, "0"},
        {"MotoPurchased_3", keys::SavedType::Int, "0"}, {"SelectMoto", keys::SavedType::Int, "0"},
        {"TIMER_REWARD", keys::SavedType::Float, "0"},  {"LASTSAVEDTIME", keys::SavedType::Text, "now"},
        {"ReintentosVideo", keys::SavedType::Int, "0"}, {"firstRewarded", keys::SavedType::Int, "0"},
        {"langaugeINT", keys::SavedType::Int, "0"},     {"first", keys::SavedType::Int, "0"},
        {"SoundINT", keys::SavedType::Int, "0"},        {"MotoCarnet", keys::SavedType::Int, "0"},
        {"touch_controls", keys::SavedType::Int, "0"},
    };
    // Must stop the test on a mismatch, because the loop indexes both tables with one counter.
    // Rows are matched by position, so reordering the key table fails as well.
    ASSERT_EQ(std::size(expected), keys::kProgressKeys.size());
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(keys::kProgressKeys[i].key, expected[i].key);
        EXPECT_EQ(keys::kProgressKeys[i].type, expected[i].type);
        EXPECT_EQ(keys::kProgressKeys[i].defaultValue, expected[i].defaultValue);
    }
}

TEST(PrefKeys, NamedConstantsAndBikeKeysAreTheIndexedOnes) {
    std::set<std::string_view> indexed;
    for (const keys::SavedKey& k : keys::kProgressKeys) indexed.insert(k.key);
    for (std::string_view k :
         {keys::kCoins, keys::kPlayerCoins, keys::kSelectMoto, keys::kTimerReward, keys::kLastSavedTime,
          keys::kReintentosVideo, keys::kFirstRewarded, keys::kLanguage, keys::kFirst, keys::kSoundInt,
          keys::kMotoCarnet, keys::kTouchControls})
        EXPECT_TRUE(indexed.count(k)) << k;
    // Starts at 1: the table has no such key for bike 0, which is free.
    for (int bike = 1; bike <= 3; ++bike) EXPECT_TRUE(indexed.count(keys::MotoComprada(bike))) << bike;
    for (int bike = 0; bike <= 3; ++bike) {
        EXPECT_TRUE(indexed.count(keys::MotoPurchased(bike))) << bike;
        // Bike 0 counts as owned on a fresh install, the others do not.
        EXPECT_EQ(keys::MotoPurchasedDefault(bike), bike == 0 ? 1 : 0);
    }
}

TEST(PrefKeys, GameCodeReachesTheStoreOnlyThroughTheProgressLayer) {
    // The source tree sits beside the data folder the build knows.
    const std::filesystem::path src = std::filesystem::path(KS_SOURCE_DATA_DIR).parent_path() / "src";
    // Stops here if the folder is missing, since the directory iterator below would throw.
    ASSERT_TRUE(std::filesystem::is_directory(src)) << src;
    std::vector<std::string> offenders;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file()) continue;
        const auto ext = entry.path().extension();
        if (ext != ".cpp" && ext != ".h") continue;
        // generic_string uses forward slashes on every platform, which the prefix checks below
        // depend on.
        const auto relative = std::filesystem::relative(entry.path(), src).generic_string();
        // The engine owns the store, the progress layer wraps it and main.cpp is exempt too; other
        // sources are held to the rule.
        if (relative.starts_with("engine/") || relative.starts_with("progress/") || relative == "main.cpp")
            continue;
        std::ifstream in(entry.path());
        std::string line;
        // Looks at lines that begin with #include, so a path mentioned in a comment does not
        // count.
        while (std::getline(in, line))
            if (line.starts_with("#include") && line.find("engine/store/") != std::string::npos)
                offenders.push_back(relative + ": " + line);
    }
    // Gathers the offending lines first, so one failure names them together.
    std::ostringstream list;
    for (const auto& o : offenders) list << o << "\n";
    EXPECT_TRUE(offenders.empty()) << "use progress/saved_prefs.h instead:\n" << list.str();
}

}  // namespace
}  // namespace kickstand
