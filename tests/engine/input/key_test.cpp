/*
 * Checks the lookup between key names and Key values in both directions: Find answers with an
 * optional, Named with a Key that may be invalid and a logged error. Matching ignores case but is
 * otherwise exact, so a missing space, a doubled one or an extra letter finds nothing.
 */
#include "engine/input/key.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace ks {
namespace {

TEST(Key, FindsSdlNamesWithoutRegardToCase) {
    struct Case {
        const char* asked;
        const char* name;  // nullptr: no such key
    };
    const Case cases[] = {
        {"Up", "Up"},
        {"up", "Up"},
        {"x", "X"},
        {"7", "7"},
        {"right shift", "Right Shift"},
        {"Left Ctrl", "Left Ctrl"},
        {"SPACE", "Space"},
        {"Keypad Enter", "Keypad Enter"},
        {"F12", "F12"},
        {"\\", "\\"},
        {"Upp", nullptr},
        {"RightShift", nullptr},
        {"Right  Shift", nullptr},
        {"", nullptr},
        {"F13", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const std::optional<Key> key = Key::Find(c.asked);
        if (c.name == nullptr) {
            EXPECT_FALSE(key.has_value());
        } else {
            ASSERT_TRUE(key.has_value());
            EXPECT_EQ(key->name(), c.name);
        }
    }
}

TEST(Key, EveryKeyFindsItselfByItsName) {
    // Ids run from 1 to kKeyCount without a gap; the default Key is checked apart and has an empty
    // name. Two keys sharing a name would fail here, as Find can return just one of them.
    for (int id = 1; id <= kKeyCount; ++id) {
        const Key key{static_cast<std::uint16_t>(id)};
        EXPECT_EQ(Key::Find(key.name()), key) << key.name();
    }
    EXPECT_EQ(Key{}.name(), "");
}

TEST(Key, NamedLogsAnUnknownNameOnce) {
    Log::SetStderrEnabled(false);
    LogCapture capture;
    EXPECT_FALSE(Key::Named("Spacebar").valid());
    EXPECT_FALSE(Key::Named("Spacebar").valid());
    Log::SetStderrEnabled(true);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("'Spacebar'"));
}

}  // namespace
}  // namespace ks
