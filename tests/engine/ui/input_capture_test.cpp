// The input capture: while an owner holds it, widgets outside it hear nothing, a press held outside
// ends without a click, the Input facade reads neutral, and the capture ends with its owner.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/input/input_capture.h"
#include "engine/input/input_state.h"
#include "ui_fixture.h"

namespace ks::test {
namespace {

// Each test lets an object take the input capture and checks who still hears pointers and keys,
// both during the capture and after it. The capture is held in static state that outlives a test,
// so captor remembers the owner and TearDown ends its capture before the fixture goes down. A test
// whose owner is destroyed, or that has already given the capture back for good, sets captor to
// null to skip that step.
class InputCaptureTest : public UiFixture {
protected:
    void TearDown() override {
        if (captor) InputCapture::End(*captor);
        UiFixture::TearDown();
    }
    GameObject* captor = nullptr;
};

TEST_F(InputCaptureTest, OnlyWidgetsUnderTheOwnerHearPointersWhileItHoldsTheCapture) {
    int gameClicks = 0, advertClicks = 0;
    tw.Build([&](World& w) {
        GameObject& game = MakeCanvas(w, "Game", 0);
        MakeButton(w, game, "Play", {100, 100, 400, 200}, &gameClicks);
        GameObject& advert = MakeCanvas(w, "Advert", 10);
        captor = &advert;
        MakeButton(w, advert, "Close", {1500, 900, 200, 100}, &advertClicks);
    });
    InputCapture::Begin(*captor);
    // Inside Play, which spans 100..500 by 100..300. The same point is clicked again after the
    // capture, so only the capture can explain the different result.
    MouseClick({200, 200});
    EXPECT_EQ(gameClicks, 0) << "the game's button lies outside the capture";
    MouseClick({1600, 950});
    EXPECT_EQ(advertClicks, 1) << "the owner's own button works";

    // TearDown calls End for this owner once more, so ending a capture that is already over has to
    // be harmless.
    InputCapture::End(*captor);
    MouseClick({200, 200});
    EXPECT_EQ(gameClicks, 1) << "given back, the game's button works again";
}

TEST_F(InputCaptureTest, APressHeldOutsideEndsWithoutAClickWhenTheCaptureBegins) {
    PointerSpy* pad = nullptr;
    tw.Build([&](World& w) {
        GameObject& game = MakeCanvas(w, "Game", 0);
        pad = &MakeImage(w, game, "Throttle", {100, 100, 400, 200}).AddComponent<PointerSpy>();
        captor = &MakeCanvas(w, "Advert", 10);
    });
    MouseDown({200, 200});
    ASSERT_EQ(pad->Count("down"), 1);
    InputCapture::Begin(*captor);
    // The mouse button is still down here. The step gives the routing a frame in which to release
    // the press by itself.
    tw.Step();
    EXPECT_EQ(pad->Count("up"), 1) << "the held throttle is let go at once";
    MouseUp({200, 200});
    EXPECT_EQ(pad->Count("click"), 0);
    // The real release must not add a second "up" to the one sent when the capture began.
    EXPECT_EQ(pad->Count("up"), 1);
}

TEST_F(InputCaptureTest, TheFacadeReadsNeutralWhileTheOwnerStillReadsTheRawState) {
    tw.Build([&](World& w) { captor = &w.CreateObject("Advert"); });
    tw.Press("Escape");
    tw.Step();
    ASSERT_TRUE(Input::GetKey("Escape"));
    InputCapture::Begin(*captor);
    EXPECT_FALSE(Input::GetKey("Escape"));
    EXPECT_FALSE(Input::anyKey());
    // Asserted, not expected, because the next line goes through the pointer.
    ASSERT_NE(Input::Active(), nullptr);
    EXPECT_TRUE(Input::Active()->GetKey(Key::Named("Escape"))) << "the owner reads the raw state";

    tw.world().Destroy(*captor);
    tw.Step();
    // The object is gone after the step, and TearDown would otherwise pass a dangling reference to
    // End.
    captor = nullptr;
    EXPECT_FALSE(InputCapture::Active()) << "a destroyed owner holds nothing";
    // Escape went down before the capture began and is still held, so it is heard again. In the
    // next test it goes down during the capture and stays silent.
    EXPECT_TRUE(Input::GetKey("Escape"));
}

TEST_F(InputCaptureTest, AKeyThatEndedTheCaptureStaysSilentUntilReleased) {
    // Escape closes an advert: the same press must not also pause the game behind it.
    tw.Build([&](World& w) { captor = &w.CreateObject("Advert"); });
    InputCapture::Begin(*captor);
    tw.Press("Escape");
    tw.Step();
    InputCapture::End(*captor);
    captor = nullptr;
    // Read with no step in between: the key must be silent from the moment the capture ends.
    EXPECT_FALSE(Input::GetKey("Escape"));
    tw.Step();
    EXPECT_FALSE(Input::GetKey("Escape")) << "still held: still silent";
    tw.Release("Escape");
    tw.Step();
    EXPECT_FALSE(Input::GetKeyUp("Escape")) << "its release is swallowed too";
    // Only a press that follows a full release counts as new, hence the release and the step
    // before it.
    tw.Press("Escape");
    tw.Step();
    EXPECT_TRUE(Input::GetKeyDown("Escape")) << "a new press is heard";
    EXPECT_TRUE(Input::GetKey("Escape"));
}

}  // namespace
}  // namespace ks::test
