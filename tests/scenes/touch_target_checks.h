#pragma once
// What every placement of the on-screen riding controls must keep: each target big enough for a thumb,
// inside the safe area, sharing pixels with no other target and with nothing it must leave visible.

#include <gtest/gtest.h>

#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/rect.h"
#include "engine/ui/safe_area.h"

namespace kickstand::test {

/// A screen the controls are laid out on.
struct TouchScreenCase {
    const char* why;
    int w, h;
    float dpi;
    ks::SafeAreaInsets insets;
};

inline constexpr const char* kTouchTargets[] = {"JoyStick", "Acelerador", "ATope",    "Freno",     "Button_X",
                                                "Button_R", "Button_Rf",  "Button_E", "Button_rev"};

/// `rectOf` gives each named target's rectangle on the screen; `keepClear` are rectangles no target may
/// cover.
inline void ExpectTargetsUsable(const std::vector<std::string>& targets,
                                const std::function<ks::Rect(const char*)>& rectOf, float leastPixels,
                                const ks::Rect& safe, const std::vector<ks::Rect>& keepClear = {}) {
    std::vector<ks::Rect> placed;
    for (const std::string& t : targets) {
        SCOPED_TRACE(t);
        const ks::Rect r = rectOf(t.c_str());
        EXPECT_GE(r.width, leastPixels);
        EXPECT_GE(r.height, leastPixels);
        EXPECT_TRUE(r.x >= safe.x - 0.5f && r.xMax() <= safe.xMax() + 0.5f && r.y >= safe.y - 0.5f &&
                    r.yMax() <= safe.yMax() + 0.5f)
            << "clear of the notch and the rounded corners";
        for (const ks::Rect& clear : keepClear) EXPECT_FALSE(r.Overlaps(clear)) << "covers what must show";
        for (const ks::Rect& other : placed) EXPECT_FALSE(r.Overlaps(other)) << "no two targets share pixels";
        placed.push_back(r);
    }
}

/// The riding controls' targets (kTouchTargets).
inline void ExpectTouchTargetsUsable(const std::function<ks::Rect(const char*)>& rectOf, float leastPixels,
                                     const ks::Rect& safe, const std::vector<ks::Rect>& keepClear = {}) {
    ExpectTargetsUsable(std::vector<std::string>(std::begin(kTouchTargets), std::end(kTouchTargets)), rectOf,
                        leastPixels, safe, keepClear);
}

}  // namespace kickstand::test
