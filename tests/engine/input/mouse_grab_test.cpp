// The mouse grab (relative mouse mode): what is asked reaches the window once per change, a window
// going away gives the mouse back, losing the focus gives it back, and a grabbed mouse's own motion
// drives the mouse axes while its position is held.

#include "engine/input/mouse_grab.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/input/input_state.h"
#include "input_frames.h"

namespace ks {
namespace {

class MouseGrabTest : public InputFrames {
protected:
    void SetUp() override {
        MouseGrab::Set(false);
        MouseGrab::SetApplier([this](bool grabbed) { applied.push_back(grabbed); });
    }
    void TearDown() override {
        MouseGrab::SetApplier(nullptr);
        MouseGrab::Set(false);
    }
    std::vector<bool> applied;
};

TEST_F(MouseGrabTest, TheWindowCarriesOutEachChangeOnce) {
    MouseGrab::Set(true);
    MouseGrab::Set(true);
    EXPECT_TRUE(MouseGrab::grabbed());
    MouseGrab::Set(false);
    EXPECT_FALSE(MouseGrab::grabbed());
    EXPECT_EQ(applied, (std::vector<bool>{true, false}));
}

TEST_F(MouseGrabTest, AWindowGoingAwayGivesTheMouseBackAndANewOneTakesTheGrabUp) {
    MouseGrab::Set(true);
    MouseGrab::SetApplier(nullptr);
    EXPECT_EQ(applied, (std::vector<bool>{true, false}));
    EXPECT_TRUE(MouseGrab::grabbed()) << "still asked for: headless only remembers";
    MouseGrab::SetApplier([this](bool grabbed) { applied.push_back(grabbed); });
    EXPECT_EQ(applied, (std::vector<bool>{true, false, true}));
}

TEST_F(MouseGrabTest, LosingTheFocusGivesTheMouseBack) {
    MouseGrab::Set(true);
    Frame({FocusLost{}});
    EXPECT_FALSE(MouseGrab::grabbed());
    Frame({FocusGained{}});
    EXPECT_FALSE(MouseGrab::grabbed()) << "coming back does not take the pointer from a pause menu";
    EXPECT_EQ(applied, (std::vector<bool>{true, false}));
}

TEST_F(MouseGrabTest, AGrabbedMousesMotionDrivesTheAxesWhileItsPositionIsHeld) {
    Frame({MouseMoved{{640, 360}}});
    Frame({MouseMoved{{640, 360}, {20, -5}, true}, MouseMoved{{640, 360}, {10, 0}, true}});
    EXPECT_FLOAT_EQ(state.GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(state.GetAxis("Mouse Y"), -0.5f);
    Frame({MouseMoved{{650, 360}}});
    EXPECT_FLOAT_EQ(state.GetAxis("Mouse X"), 1.0f) << "given back: positions count again";
}

}  // namespace
}  // namespace ks
