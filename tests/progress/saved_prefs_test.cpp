/*
 * Checks that the static SavedPrefs calls act on the test world's store for each value type, and
 * that its two boolean reads differ: one leaves a missing key missing, the other stores its
 * default.
 */
#include "progress/saved_prefs.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace kickstand {
namespace {

TEST(SavedPrefs, PassesEveryTypeThroughToTheStore) {
    ks::test::TestWorld tw;
    SavedPrefs::SetInt("i", 7);
    // 0.25 has an exact binary form, so the round trip can be compared with EXPECT_EQ.
    SavedPrefs::SetFloat("f", 0.25f);
    // A character outside ASCII shows that text comes back unchanged.
    SavedPrefs::SetString("s", "Meta1º");
    EXPECT_EQ(tw.prefs().GetInt("i"), 7);
    EXPECT_EQ(SavedPrefs::GetFloat("f"), 0.25f);
    EXPECT_EQ(SavedPrefs::GetString("s"), "Meta1º");
    EXPECT_EQ(SavedPrefs::GetInt("absent", 42), 42);
    EXPECT_EQ(SavedPrefs::GetString("absent", "x"), "x");
    SavedPrefs::DeleteKey("i");
    EXPECT_FALSE(SavedPrefs::HasKey("i"));
    EXPECT_TRUE(SavedPrefs::Save());
    EXPECT_FALSE(tw.prefs().HasUnsavedChanges());
    SavedPrefs::DeleteAll();
    EXPECT_FALSE(SavedPrefs::HasKey("s"));
}

TEST(SavedPrefs, BooleanForms) {
    struct Case {
        const char* why;
        bool stored;  // whether the key holds a value before the read
        int storedValue;
        bool defaultValue;
        bool plainRead;        // GetBool(key)
        bool readWithDefault;  // GetBool(key, defaultValue)
        // An example: with the key missing and a default of true, the plain read gives false and
        // stores nothing, then the read with a default stores 1 and gives true. A stored 2 reads
        // false both times and stays 2.
        int afterwards;        // the int stored once both reads ran (-1: still absent after the plain read)
    };
    const Case cases[] = {
        {"missing key, default true: written and returned", false, 0, true, false, true, 1},
        {"missing key, default false: written as 0", false, 0, false, false, false, 0},
        {"1 reads true whatever the default", true, 1, false, true, true, 1},
        {"0 reads false whatever the default", true, 0, true, false, false, 0},
        {"only 1 is true", true, 2, true, false, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        ks::test::TestWorld tw;
        if (c.stored) SavedPrefs::SetInt("flag", c.storedValue);
        // The plain read must come first, because the read with a default would create the key.
        EXPECT_EQ(SavedPrefs::GetBool("flag"), c.plainRead);
        EXPECT_EQ(SavedPrefs::HasKey("flag"), c.stored) << "the plain read writes nothing";
        EXPECT_EQ(SavedPrefs::GetBool("flag", c.defaultValue), c.readWithDefault);
        EXPECT_EQ(SavedPrefs::GetInt("flag", -1), c.afterwards);
    }
}

}  // namespace
}  // namespace kickstand
