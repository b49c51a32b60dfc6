// Controllers plugged in and out while the game runs, through SDL's virtual joysticks (no
// hardware or display needed).

#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/input/input_state.h"
#include "engine/render/game_controllers.h"

namespace ks {
namespace {

// Feeds a virtual SDL joystick through GameControllers and checks the input events that come out,
// then what InputState makes of them. PlugIn attaches the device, the tests set raw axis and
// button values on it, and nothing reaches the game side until Pump turns SDL's queue into entries
// in events. A device of -1 means nothing is attached, so a test that pulls the controller itself
// resets it, or TearDown would detach it a second time.
class ControllerHotPlug : public ::testing::Test {
protected:
    void SetUp() override {
        // The test has no window and so no focus, and without this hint SDL holds back joystick
        // events from an unfocused program.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(SDL_Init(SDL_INIT_EVENTS), 0) << SDL_GetError();
        controllers = std::make_unique<GameControllers>();
        if (!controllers->available()) GTEST_SKIP() << "SDL has no game-controller layer here";
    }
    void TearDown() override {
        if (device >= 0) SDL_JoystickDetachVirtual(device);
        // Destroyed before SDL_Quit, so that whatever it still holds open is closed while SDL is
        // running.
        controllers.reset();
        SDL_Quit();
    }
    // A virtual controller SDL maps as a standard gamepad.
    void PlugIn() {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test Pad";
        device = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(device, 0) << SDL_GetError();
        // Handling the added event is what makes GameControllers open the device.
        // SDL_JoystickFromInstanceID finds only opened joysticks, so without this pump the lookup
        // below would return null.
        Pump();
        joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device));
        ASSERT_NE(joystick, nullptr);
    }
    void Pump() {
        SDL_JoystickUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) controllers->Handle(e, [&](const InputEvent& ev) { events.push_back(ev); });
    }

    std::unique_ptr<GameControllers> controllers;
    std::vector<InputEvent> events;
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(ControllerHotPlug, OpensOnAddFeedsStickAndButtonsAndReleasesOnRemoval) {
    PlugIn();
    EXPECT_EQ(controllers->count(), 1);

    // Drops whatever plugging in produced, so the checks below see only the changes made here.
    events.clear();
    // About half of the positive range: 16384 / 32767 is roughly 0.5.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 16384);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    Pump();
    float horizontal = 0, vertical = 0;
    bool aDown = false;
    for (const InputEvent& e : events) {
        // A later event overwrites an earlier one, so the final position counts. Every axis but
        // Horizontal lands in vertical, which works because the test moves only the left stick.
        if (const auto* a = std::get_if<GamepadAxisMoved>(&e))
            (a->axis == GamepadAxis::Horizontal ? horizontal : vertical) = a->value;
        if (const auto* b = std::get_if<GamepadButtonDown>(&e))
            aDown = aDown || b->button == GamepadButton::A;
    }
    EXPECT_NEAR(horizontal, 0.5f, 0.01f);
    EXPECT_NEAR(vertical, 1.0f, 0.01f) << "the game's stick y points up";
    EXPECT_TRUE(aDown);

    events.clear();
    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    device = -1;
    Pump();
    EXPECT_EQ(controllers->count(), 0);
    bool aUp = false;
    for (const InputEvent& e : events)
        if (const auto* b = std::get_if<GamepadButtonUp>(&e)) aUp = aUp || b->button == GamepadButton::A;
    EXPECT_TRUE(aUp) << "a pulled controller leaves nothing held";
    ASSERT_FALSE(events.empty());
    // The last event has to be an axis going back to zero; std::get throws if the removal ends
    // with any other kind of event.
    EXPECT_EQ(std::get<GamepadAxisMoved>(events.back()).value, 0.0f);
}

TEST_F(ControllerHotPlug, RidesThroughTheInputStateAndLetsGoOfEverythingWhenPulled) {
    PlugIn();
    InputState state;
    // Plays one game frame. The list is emptied first so that no event is applied twice, and the
    // events go in before UpdateAxes so that the axes reflect them in the same frame.
    const auto frame = [&] {
        events.clear();
        Pump();
        state.BeginFrame(0.02);
        for (const InputEvent& e : events) state.Apply(e);
        state.UpdateAxes(0.02f);
    };
    // The result is dereferenced unchecked, so the name must be one that Key::Find knows.
    const auto key = [](const char* name) { return *Key::Find(name); };
    // SDL maps a trigger's whole joystick range onto 0..32767, so at rest it sits at the bottom.
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERLEFT, -32768);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTY, -32768);  // pushed up
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
    frame();
    // F now has two holders, the stick and the keyboard. It is applied directly, after the frame,
    // so it stays out of the controller's own events.
    state.Apply(KeyDown{key("F")});  // the keyboard leans forward as well
    EXPECT_FLOAT_EQ(state.GetAxis("Vertical"), 1.0f) << "right trigger: full throttle";
    EXPECT_TRUE(state.GetKeyDown(key("2"))) << "a: boost";
    EXPECT_TRUE(state.GetKey(key("F"))) << "right stick up: weight forward";
    EXPECT_FALSE(state.GetKey(key("V")));

    ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0);
    device = -1;
    // The pulled controller's releases arrive through this pump, and only its own holds end: key 2
    // goes up while F stays down.
    frame();
    EXPECT_EQ(state.GetAxis("Vertical"), 0.0f) << "no throttle left open";
    EXPECT_TRUE(state.GetKeyUp(key("2")));
    EXPECT_FALSE(state.GetKey(key("2")));
    EXPECT_TRUE(state.GetKey(key("F"))) << "the keyboard still holds its key";
    EXPECT_FALSE(state.GetKeyUp(key("F")));
    // With the stick already gone, the keyboard was the last holder, so this release frees the
    // key.
    state.Apply(KeyUp{key("F")});
    EXPECT_FALSE(state.GetKey(key("F")));
}

TEST(ControllerAxis, RawValuesMapToMinusOneToOne) {
    EXPECT_EQ(GameControllers::AxisValue(32767), 1.0f);
    EXPECT_EQ(GameControllers::AxisValue(-32768), -1.0f) << "clamped: SDL's range is one larger below";
    EXPECT_EQ(GameControllers::AxisValue(0), 0.0f);
}

}  // namespace
}  // namespace ks
