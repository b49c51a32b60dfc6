// The game's static calls reach the active store, and still work (with one warning) when there is none.

#include "engine/store/prefs.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace ks {
namespace {

// Static Prefs calls go to whichever store is active, and these tests switch that store and read
// the values back through the stores themselves. Scopes nest: each makes its store active and,
// when its block ends, puts the previous one back, so the stores are declared outside the scopes
// and outlive them.
TEST(Prefs, ScopesMakeAStoreActiveAndRestoreThePreviousOne) {
    PrefStore outer = PrefStore::InMemory();
    PrefStore inner = PrefStore::InMemory();
    {
        ActivePrefsScope outerScope(outer);
        Prefs::SetInt("Coins", 1);
        {
            ActivePrefsScope innerScope(inner);
            Prefs::SetInt("Coins", 2);
            Prefs::SetString("Name", "inner");
        }
        EXPECT_EQ(Prefs::GetInt("Coins"), 1);
        EXPECT_FALSE(Prefs::HasKey("Name"));
        EXPECT_EQ(&Prefs::Active(), &outer);
    }
    EXPECT_EQ(outer.GetInt("Coins"), 1);
    EXPECT_EQ(inner.GetInt("Coins"), 2);
    EXPECT_EQ(inner.GetString("Name"), "inner");
}

TEST(Prefs, WithoutAnActiveStoreWarnsOnceAndKeepsValuesInMemory) {
    // Clears the active store, which is shared by the whole process, so the calls below have to
    // use the fallback.
    Prefs::SetActive(nullptr);
    Log::SetStderrEnabled(false);
    LogCapture log;
    Prefs::SetFloat("Fallback.Volume", 0.75f);
    EXPECT_EQ(Prefs::GetFloat("Fallback.Volume"), 0.75f);
    EXPECT_TRUE(Prefs::Save());
    // One warning for three calls: the set, the get and the save.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no preference store is active"));
    Log::SetStderrEnabled(true);
}

}  // namespace
}  // namespace ks
