/*
 * Checks where saved data goes, first with both variables passed in as arguments, so that every
 * combination runs without touching the process, then once through the real environment, which is
 * put back afterwards.
 */
#include "engine/store/data_directory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace ks {
namespace {

TEST(DataDirectory, FollowsTheXdgRules) {
    struct Case {
        const char* why;
        const char* xdgDataHome;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"XDG_DATA_HOME wins", "/data/xdg", "/home/ana", "/data/xdg/kickstand"},
        {"unset XDG_DATA_HOME falls back to the home folder", "", "/home/ana",
         "/home/ana/.local/share/kickstand"},
        {"a relative XDG_DATA_HOME is ignored", "data/xdg", "/home/ana", "/home/ana/.local/share/kickstand"},
        {"neither gives nothing", "", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(DataDirectoryFrom(c.xdgDataHome, c.home), std::filesystem::path(c.expected));
    }
}

TEST(DataDirectory, DefaultReadsTheEnvironment) {
    const char* saved = std::getenv("XDG_DATA_HOME");
    // The old value is copied before setenv, which may invalidate the pointer from getenv. The
    // optional keeps an unset variable apart from an empty one, so the end of the test can restore
    // either state.
    const std::optional<std::string> previous = saved ? std::optional<std::string>(saved) : std::nullopt;
    setenv("XDG_DATA_HOME", "/tmp/ks-xdg", 1);
    EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path("/tmp/ks-xdg/kickstand"));
    EXPECT_EQ(PrefsFileIn(DefaultDataDirectory()),
              std::filesystem::path("/tmp/ks-xdg/kickstand/prefs.sqlite"));
    if (previous) {
        setenv("XDG_DATA_HOME", previous->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
}

}  // namespace
}  // namespace ks
