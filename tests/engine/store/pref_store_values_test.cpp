// What the store keeps: values of each type under exact keys, defaults, replacement and deletion, all of it
// both in memory and after the file is reopened.

#include <cfloat>
#include <climits>
#include <limits>
#include <string>
#include <vector>

#include "store_test_support.h"

namespace ks::test_store {
namespace {

// Drives a store through typed sets, deletes and flushes, then checks what it gives back, first
// from memory and then from a second store on the same file. The inner braces matter: the writing
// store is destroyed before the file is opened again, so the later reads cannot come from its
// memory. Where a value has to reach the disk, Flush is asserted before that block ends. FileProbe
// counts the rows over its own SQLite connection, which shows leftover or merged rows that the
// getters alone would miss.
struct StoredCase {
    const char* why;
    std::string key;
    PrefValue value;
};

// Built once and used for the writing, both checks and the row count, so the keys must all differ:
// a repeated key would overwrite its first value and leave fewer rows than cases. The text with a
// NUL byte passes its length, 5, because a string made from the literal alone would end after "a".
const std::vector<StoredCase>& RoundTripCases() {
    static const std::vector<StoredCase> cases = {
        {"plain int", "Coins", 1234},
        {"smallest int", "Lowest", INT_MIN},
        {"largest int", "Highest", INT_MAX},
        {"keys are case-sensitive", "coins", -7},
        {"UTF-8 key the game uses (U+00BA)", "Meta1º", 1},
        {"look-alike key (U+00B0 degree sign) is another key", "Meta1°", 2},
        {"empty key", "", 3},
        {"float that is not exact in binary", "Tenth", 0.1f},
        {"subnormal float", "Tiny", 1e-38f},
        {"negative zero keeps its sign", "NegZero", -0.0f},
        {"largest float", "Huge", FLT_MAX},
        {"smallest subnormal", "Least", std::numeric_limits<float>::denorm_min()},
        {"negative infinity", "MinusInf", -std::numeric_limits<float>::infinity()},
        {"UTF-8 text with quotes", "Name", std::string("Ñandú \"O'Brien\" 日本")},
        {"empty text", "Blank", std::string()},
        {"text with a NUL byte and a newline", "Raw", std::string("a\0b\nc", 5)},
        {"SQL in a key is stored literally", "'); DROP TABLE prefs; --", 7},
        {"quotes and semicolons in key and text", "a\"b;c'd", std::string("x'); DELETE FROM prefs; --")},
    };
    return cases;
}

using PrefStoreValues = StoreFileTest;

TEST_F(PrefStoreValues, EveryTypeRoundTripsInMemoryAndAfterReopen) {
    {
        PrefStore store(file_);
        for (const auto& c : RoundTripCases()) {
            std::visit(
                [&](const auto& v) {
                    using T = std::decay_t<decltype(v)>;
                    // The variant's type is known only while compiling each instance of the
                    // lambda, so the branches have to be constexpr: a plain if would also try to
                    // compile SetInt with a string.
                    if constexpr (std::is_same_v<T, int>) store.SetInt(c.key, v);
                    if constexpr (std::is_same_v<T, float>) store.SetFloat(c.key, v);
                    if constexpr (std::is_same_v<T, std::string>) store.SetString(c.key, v);
                },
                c.value);
        }
        // Checked in a second pass, once every key is set, so a later set that disturbs an earlier
        // key is caught: "coins" = -7 must leave "Coins" at 1234.
        for (const auto& c : RoundTripCases()) {
            SCOPED_TRACE(std::string("in memory: ") + c.why);
            ExpectHolds(store, c.key, c.value);
        }
        ASSERT_TRUE(store.Flush());
    }
    const PrefStore reopened(file_);
    for (const auto& c : RoundTripCases()) {
        SCOPED_TRACE(std::string("after reopen: ") + c.why);
        ExpectHolds(reopened, c.key, c.value);
    }
    // One row per case. Keys folded together by case, or cut short at a NUL, would give a smaller
    // count.
    EXPECT_EQ(FileProbe(file_).RowCount(), static_cast<int>(RoundTripCases().size()));
}

// The store holds "i" = 5, "f" = 2.5f and "s" = "text"; every read here must give back its default.
TEST_F(PrefStoreValues, AbsentKeysAndOtherTypesReadAsTheDefault) {
    struct DefaultCase {
        const char* why;
        std::string key;
        PrefValue defaultValue;  // its type picks the getter
    };
    const DefaultCase cases[] = {
        {"absent int, given default", "missing", 42},
        {"absent float, given default", "missing", 1.5f},
        {"absent text, given default", "missing", std::string("none")},
        {"key differs only by case", "I", 9},
        {"float read from an int", "i", 9.5f},
        {"text read from an int", "i", std::string("d")},
        {"int read from a float", "f", -1},
        {"text read from a float", "f", std::string("d")},
        {"int read from a text", "s", 3},
        {"float read from a text", "s", 0.25f},
    };
    const auto check = [&](const PrefStore& store, const char* when) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(when) + ": " + c.why);
            // The default is also the expected answer, so it must differ from anything a
            // conversion could yield: "i" holds 5, and a store that converted it would return 5.0f
            // and not 9.5f.
            if (const int* i = std::get_if<int>(&c.defaultValue)) {
                EXPECT_EQ(store.GetInt(c.key, *i), *i);
            } else if (const float* f = std::get_if<float>(&c.defaultValue)) {
                EXPECT_EQ(store.GetFloat(c.key, *f), *f);
            } else if (const auto* t = std::get_if<std::string>(&c.defaultValue)) {
                EXPECT_EQ(store.GetString(c.key, *t), *t);
            }
        }
    };
    {
        PrefStore store(file_);
        store.SetInt("i", 5);
        store.SetFloat("f", 2.5f);
        store.SetString("s", "text");
        check(store, "in memory");
    }
    // The temporary store lives until the whole statement ends, so the reference that check
    // receives stays valid throughout.
    check(PrefStore(file_), "after reopen");
    EXPECT_EQ(PrefStore::InMemory().GetInt("never set"), 0) << "the default default is 0";
}

TEST_F(PrefStoreValues, ALaterSetReplacesValueAndType) {
    {
        PrefStore store(file_);
        store.SetInt("Bike", 1);
        // Puts the int in the file first, so the second set has to replace a stored row and not
        // just a change still waiting in memory.
        ASSERT_TRUE(store.Flush());
        store.SetString("Bike", "BMOTO2");
        ASSERT_TRUE(store.Flush());
    }
    const PrefStore reopened(file_);
    EXPECT_EQ(reopened.GetString("Bike"), "BMOTO2");
    // The default of -1 tells a missing int from the old 1, and from the 0 that GetInt falls back
    // to by itself.
    EXPECT_EQ(reopened.GetInt("Bike", -1), -1);
}

TEST_F(PrefStoreValues, DeletesReachTheFile) {
    {
        PrefStore store(file_);
        for (const char* key : {"a", "b", "c"}) store.SetInt(key, 1);
        ASSERT_TRUE(store.Flush());
        store.DeleteKey("b");
        store.DeleteKey("c");
        store.SetInt("c", 2);  // set again before the flush: the set wins
        // Asked before the flush: a delete must show in memory at once.
        EXPECT_FALSE(store.HasKey("b"));
        ASSERT_TRUE(store.Flush());
    }
    {
        PrefStore store(file_);
        EXPECT_TRUE(store.HasKey("a"));
        EXPECT_FALSE(store.HasKey("b"));
        // 2 and not 1 proves that the second set reached the file. A delete applied after it would
        // read as 0.
        EXPECT_EQ(store.GetInt("c"), 2);

        store.DeleteAll();
        store.SetFloat("after", 0.5f);  // written in the same transaction as the DeleteAll, after it
        EXPECT_FALSE(store.HasKey("a"));
        ASSERT_TRUE(store.Flush());
    }
    const PrefStore reopened(file_);
    EXPECT_FALSE(reopened.HasKey("a"));
    EXPECT_FALSE(reopened.HasKey("c"));
    EXPECT_EQ(reopened.GetFloat("after"), 0.5f);
    // The "after" row alone remains. A count of 2 or more would mean that DeleteAll had left old
    // rows behind.
    EXPECT_EQ(FileProbe(file_).RowCount(), 1);
}

}  // namespace
}  // namespace ks::test_store
