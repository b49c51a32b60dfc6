// The window and its event pump under a real display (Xvfb on machines without one): events become
// game input, focus pauses the application, closing quits, F11 and resizing change what is drawn.

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/event_pump.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/window.h"
#include "engine/render/window_devices.h"
#include "support/window_test.h"

namespace ks {
namespace {

// The x coordinate is scaled by drawable over window size; y is scaled the same way and then
// subtracted from the drawable height. In the doubled case, point (100, 20) scales to (200, 40),
// and 720 - 40 gives 680.
TEST(WindowPointToPixels, FlipsToBottomLeftAndScalesOnHighDensityScreens) {
    struct Case {
        const char* why;
        Vector2 point, window, drawable, pixels;
    } cases[] = {
        {"top-left corner is the top row", {0, 0}, {1280, 720}, {1280, 720}, {0, 720}},
        {"one pixel per point", {100, 20}, {1280, 720}, {1280, 720}, {100, 700}},
        {"two pixels per point", {100, 20}, {640, 360}, {1280, 720}, {200, 680}},
        {"bottom-right of a doubled window", {640, 360}, {640, 360}, {1280, 720}, {1280, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        const Vector2 p = WindowPointToPixels(c.point, c.window, c.drawable);
        EXPECT_FLOAT_EQ(p.x, c.pixels.x);
        EXPECT_FLOAT_EQ(p.y, c.pixels.y);
    }
}

// Records every pause callback in order, so a test can check how many came as well as the final
// state.
class PauseSpy final : public Behaviour {
public:
    std::string_view typeName() const override { return "PauseSpy"; }
    std::vector<bool> pauses;
    void OnApplicationPause(bool paused) override { pauses.push_back(paused); }
};

// Shared setup: a 640 x 360 window, a scene with a camera and a red box, and a pump that reports
// into `received`. A test queues events with Push, hands them over with pump->Pump(world), then
// looks at `received`, the world or the window.
class WindowEvents : public test::WindowTest {
protected:
    void SetUp() override {
        // Without a window the pump and the scene pointers below stay null.
        if (!OpenWindow(640, 360, false)) return;
        pump = std::make_unique<EventPump>(*window, [this](const InputEvent& e) { received.push_back(e); });
        // The raw pointers kept here point into objects of this scene, so a test that loads
        // another scene must stop using them.
        world.LoadSceneNow("Window", [this](World& w) {
            spy = &w.CreateObject("spy").AddComponent<PauseSpy>();
            GameObject& cam = w.CreateObject("camera");
            // The camera looks along +z. The box spans -1 to 1 on each axis, so its near face lies
            // at z = -1, nine units away.
            cam.transform().SetPosition({0, 0, -10});
            Camera& c = cam.AddComponent<Camera>();
            c.clearFlags = CameraClearFlags::SolidColor;
            c.backgroundColor = Color::black();
            camera = &c;
            auto red = std::make_shared<Material>("Unlit");
            red->SetColor(Color(1, 0, 0));
            box = &w.CreateObject("box").AddComponent<MeshRenderer>(MeshBuilder::Box({2, 2, 2}), red);
        });
        world.Frame(1.0f / 60.0f);
        Settle();
    }
    void TearDown() override {
        // The pump was built on *window, so it has to go before the base fixture tears down.
        pump.reset();
        WindowTest::TearDown();
    }
    /// Lets the display deliver what it has queued, then handles it.
    void Settle() {
        // Five rounds of 10 ms give events the display sends by itself about 50 ms to arrive. They
        // are pumped and then cleared, so they don't disturb tests that count or index `received`.
        for (int i = 0; i < 5; ++i) {
            SDL_PumpEvents();
            SDL_Delay(10);
        }
        pump->Pump(world);
        received.clear();
    }
    // Takes the event by value, so a caller can change its copy and push it again. Window events
    // get the real window's id here, which lets WindowEvent stay static and know nothing of the
    // window.
    void Push(SDL_Event e) {
        if (e.type == SDL_WINDOWEVENT) e.window.windowID = window->id();
        SDL_PushEvent(&e);
    }
    // Keys are given by keycode only; the scancode is left unset, so the expected names must come
    // from `sym`.
    static SDL_Event Key(Uint32 type, SDL_Keycode key, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = key;
        e.key.repeat = repeat;
        return e;
    }
    static SDL_Event WindowEvent(Uint8 which) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = which;
        return e;
    }
    /// Waits until the window reports this drawable size (the display answers asynchronously).
    bool WaitForSize(int w, int h) {
        // Tries for about a second (100 times 10 ms). Each round pumps first, so the display's
        // answer is handled before the size is read again. Events pumped here also land in
        // `received`. A timeout returns false and leaves the message to the caller.
        for (int i = 0; i < 100; ++i) {
            pump->Pump(world);
            window->RefreshSize();
            if (window->drawableWidth() == w && window->drawableHeight() == h) return true;
            SDL_Delay(10);
        }
        return false;
    }
    // The thresholds leave room for small colour differences but still reject the black background
    // and a blue one.
    bool IsRed(Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }

    std::unique_ptr<EventPump> pump;
    std::vector<InputEvent> received;
    PauseSpy* spy = nullptr;
    Camera* camera = nullptr;
    MeshRenderer* box = nullptr;
};

TEST_F(WindowEvents, DeviceEventsBecomeGameInput) {
    // Height in pixels, used to flip y. The mouse checks below compare x unscaled, so they count
    // on one pixel per point: at height 360, a y of 40 becomes 320.
    const float h = static_cast<float>(window->drawableHeight());
    Push(Key(SDL_KEYDOWN, SDLK_UP));
    Push(Key(SDL_KEYDOWN, SDLK_UP, 1));  // key repeat: the key is already down
    Push(Key(SDL_KEYUP, SDLK_SPACE));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 30;
    motion.motion.y = 40;
    Push(motion);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.x = 31;
    button.button.y = 41;
    Push(button);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 2;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    Push(wheel);
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 7;
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.75f;
    Push(finger);
    // The same event is sent again as a release, so finger id and position match the press.
    finger.type = SDL_FINGERUP;
    Push(finger);
    pump->Pump(world);

    // Eight events are pushed and eight come out, but not one for one: the key repeat yields
    // nothing, while the mouse button yields two, a move followed by the press.
    ASSERT_EQ(received.size(), 8u);
    ASSERT_TRUE(std::holds_alternative<KeyDown>(received[0]));
    EXPECT_EQ(std::get<KeyDown>(received[0]).key.name(), "Up");
    ASSERT_TRUE(std::holds_alternative<KeyUp>(received[1])) << "the repeat was dropped";
    EXPECT_EQ(std::get<KeyUp>(received[1]).key.name(), "Space");
    ASSERT_TRUE(std::holds_alternative<MouseMoved>(received[2]));
    EXPECT_EQ(std::get<MouseMoved>(received[2]).position, (Vector2{30, h - 40}));
    ASSERT_TRUE(std::holds_alternative<MouseMoved>(received[3])) << "a click says where it is";
    EXPECT_EQ(std::get<MouseMoved>(received[3]).position, (Vector2{31, h - 41}));
    ASSERT_TRUE(std::holds_alternative<MouseButtonDown>(received[4]));
    // SDL numbers the right button 3 and the game numbers it 1, so subtracting one would give the
    // wrong button.
    EXPECT_EQ(std::get<MouseButtonDown>(received[4]).button, 1);
    ASSERT_TRUE(std::holds_alternative<MouseWheel>(received[5]));
    EXPECT_EQ(std::get<MouseWheel>(received[5]).delta.y, -2.0f) << "flipped wheels scroll the same way";
    ASSERT_TRUE(std::holds_alternative<TouchDown>(received[6]));
    const TouchDown down = std::get<TouchDown>(received[6]);
    EXPECT_EQ(down.fingerId, 7);
    // SDL gives finger positions as fractions of the window, not in points, so they are multiplied
    // by the drawable size. A y of 0.75 from the top is 0.25 from the bottom, or 90 pixels at
    // height 360.
    EXPECT_FLOAT_EQ(down.position.x, 0.25f * static_cast<float>(window->drawableWidth()));
    EXPECT_FLOAT_EQ(down.position.y, 0.25f * h) << "finger y runs down the window, the game's up";
    ASSERT_TRUE(std::holds_alternative<TouchUp>(received[7]));
    EXPECT_EQ(std::get<TouchUp>(received[7]).fingerId, 7);
}

// Each event is pumped on its own, so the state between losing and regaining focus can be checked.
TEST_F(WindowEvents, FocusPausesTheApplicationAndClosingQuits) {
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    pump->Pump(world);
    EXPECT_TRUE(world.applicationPaused());
    ASSERT_FALSE(received.empty());
    EXPECT_TRUE(std::holds_alternative<FocusLost>(received.back())) << "held keys are let go";
    Push(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    pump->Pump(world);
    EXPECT_FALSE(world.applicationPaused());
    // Exactly one callback per change: a repeated pause or resume would lengthen the list and fail
    // here.
    EXPECT_EQ(spy->pauses, (std::vector<bool>{true, false}));
    // Checked before the close event, so the request seen afterwards can only come from closing.
    EXPECT_FALSE(world.quitRequested());

    Push(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    pump->Pump(world);
    EXPECT_TRUE(world.quitRequested());
}

// Going from 640 x 360 to 800 x 300 changes the aspect ratio from about 1.78 to 2.67. A projection
// that kept the old ratio would draw the box one and a half times too wide.
TEST_F(WindowEvents, ResizingChangesTheFrameAndKeepsShapesTrue) {
    SDL_SetWindowSize(window->handle(), 800, 300);
    ASSERT_TRUE(WaitForSize(800, 300)) << "the display did not resize the window";
    // The capture has to show a frame drawn after the resize, so one is run before anything is
    // compared.
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 300);
    const CapturedFrame frame = renderer->CaptureFrame();
    ASSERT_EQ(frame.width, 800);
    ASSERT_EQ(frame.height, 300);

    // The box's edges land where the camera says: a stretched projection would move them.
    const Vector3 right = camera->WorldToScreenPoint({1, 0, -1});
    const Vector3 top = camera->WorldToScreenPoint({0, 1, -1});
    const int cx = frame.width / 2, cy = frame.height / 2;
    EXPECT_TRUE(IsRed(frame.At(cx, cy)));
    EXPECT_TRUE(IsRed(frame.At(static_cast<int>(right.x) - 3, cy)));
    EXPECT_FALSE(IsRed(frame.At(static_cast<int>(right.x) + 3, cy)));
    // Screen points count y from the bottom, captured rows from the top. If top.y were 200 in this
    // 300-pixel frame, the edge would be row 100, with row 103 inside the box and row 97 above it.
    EXPECT_TRUE(IsRed(frame.At(cx, frame.height - static_cast<int>(top.y) + 3)));
    EXPECT_FALSE(IsRed(frame.At(cx, frame.height - static_cast<int>(top.y) - 3)));
}

TEST_F(WindowEvents, F11TogglesFullScreen) {
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window->handle()), &display), 0);
    Push(Key(SDL_KEYDOWN, SDLK_F11));
    pump->Pump(world);
    // The full-screen state changes as soon as the key is pumped, but the new size arrives later,
    // so only the size is waited for.
    EXPECT_TRUE(window->fullScreen());
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_TRUE(WaitForSize(display.w, display.h)) << "full screen covers the display";

    // The key is released first, so the next key down is a new press and not a held key.
    Push(Key(SDL_KEYUP, SDLK_F11));
    Push(Key(SDL_KEYDOWN, SDLK_F11));
    pump->Pump(world);
    EXPECT_FALSE(window->fullScreen());
    EXPECT_TRUE(WaitForSize(640, 360)) << "back to the window's own size, not " << window->drawableWidth()
                                       << " x " << window->drawableHeight();
}

// The answer is checked before and after the touch, because the finger event itself could be what
// wrongly turns it on.
TEST_F(WindowEvents, OnlyATouchScreenCountsAsOne) {
    EXPECT_FALSE(WindowDevices::touchScreen()) << "the test display has a mouse and a keyboard";
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.touchId = 12345;  // no device SDL knows: a touchpad's or a synthetic finger
    Push(finger);
    pump->Pump(world);
    EXPECT_FALSE(WindowDevices::touchScreen());
    ASSERT_FALSE(received.empty()) << "the finger still reaches the game";
}

// A refused size is replaced as a whole, not clamped side by side: 0 x 600 does not keep its 600.
// The default is 1280 x 720 cut to the display, so a 1024 x 768 display gives 1024 x 720.
TEST(WindowSize, ASizeThatIsNoneOrTooBigForTheDisplayOpensAtTheDefault) {
    if (!test::DisplayOrSkip()) return;
    struct Case {
        const char* why;
        int width, height;
        const char* logged;
    } cases[] = {
        {"larger than any test display", 9000, 6000, "9000 x 6000 does not fit"},
        {"no width", 0, 600, "0 x 600 is not a window size"},
        {"negative", -20, -20, "-20 x -20 is not a window size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new capture for each case, started before the window opens, so the warning found must
        // belong to this case.
        LogCapture log;
        WindowSettings s;
        s.width = c.width;
        s.height = c.height;
        s.hidden = true;
        s.vsync = false;
        const std::unique_ptr<Window> window = Window::Open(s);
        if (!window) GTEST_SKIP() << "no GL 3.3 window on this display";
        SDL_Rect display{};
        ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0);
        EXPECT_EQ(window->width(), std::min(1280, display.w));
        EXPECT_EQ(window->height(), std::min(720, display.h));
        EXPECT_TRUE(log.Contains(LogLevel::Warning, c.logged));
    }
}

// The software rasteriser's threads, by their names (none on a GPU).
int RasteriserThreads() {
    int n = 0;
    // On Linux this folder has one entry per thread of the process, and each entry's `comm` holds
    // the thread's name. A thread that ends during the walk fails to read and is not counted.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name) && name.starts_with("llvmpipe")) ++n;
    }
    return n;
}

TEST(WindowSoftwareRasteriser, TheThreadSettingReachesTheDriverUnlessThePlayerSetOne) {
    if (!test::DisplayOrSkip()) return;
    const char* before = std::getenv("LP_NUM_THREADS");
    // Copied because setenv and unsetenv may invalidate the pointer from getenv. After this,
    // `before` is only tested for null.
    const std::string kept = before ? before : "";
    auto open = [](int threads) {
        WindowSettings s;
        s.hidden = true;
        s.vsync = false;
        s.softwareRasteriserThreads = threads;
        return Window::Open(s);
    };
    unsetenv("LP_NUM_THREADS");
    // The driver starts once per process: its threads tell only if no window came before.
    const bool driverStarted = RasteriserThreads() > 0;
    {
        const std::unique_ptr<Window> window = open(3);
        if (!window) GTEST_SKIP() << "no GL 3.3 window on this display";
        ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
        EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "3");
        const int threads = RasteriserThreads();
        // The thread count is compared only if this window started the driver, the software
        // rasteriser is in use (a GPU gives zero threads) and the machine has at least three
        // hardware threads.
        if (!driverStarted && threads > 0 && std::thread::hardware_concurrency() >= 3) {
            EXPECT_EQ(threads, 3) << "the driver draws with that many";
        }
    }
    // Opening with 3 left the variable set, and it would pass for the player's own setting in the
    // next step.
    unsetenv("LP_NUM_THREADS");
    // The window is a temporary that closes within this statement; only what opening did to the
    // environment matters.
    ASSERT_TRUE(open(0));
    EXPECT_EQ(std::getenv("LP_NUM_THREADS"), nullptr) << "0 leaves the driver its own choice";
    setenv("LP_NUM_THREADS", "2", 1);
    ASSERT_TRUE(open(5));
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "2") << "the player's own setting wins";
    // Puts the variable back for later tests in the same process, keeping unset distinct from set.
    if (before)
        setenv("LP_NUM_THREADS", kept.c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
}

// Loading this scene replaces the fixture's, so its red box is not counted: one visible and three
// culled make up the four boxes here. They share one mesh, so only position decides. The box at
// (40, 0, 5) is about 83 degrees off the view axis.
TEST_F(WindowEvents, ObjectsOutsideTheViewAreCulled) {
    world.LoadSceneNow("Culling", [](World& w) {
        w.CreateObject("camera").AddComponent<Camera>();
        auto mesh = MeshBuilder::Box();
        for (Vector3 p : {Vector3{0, 0, 5}, Vector3{0, 0, -5}, Vector3{40, 0, 5}, Vector3{0, 0, 2000}}) {
            GameObject& o = w.CreateObject("box");
            o.transform().SetPosition(p);
            o.AddComponent<MeshRenderer>(mesh, nullptr);
        }
    });
    world.Frame(1.0f / 60.0f);
    EXPECT_EQ(renderer->stats().visibleRenderers, 1) << "only the box ahead, inside the far plane";
    EXPECT_EQ(renderer->stats().culledRenderers, 3) << "behind, far to the side, beyond the far plane";
}

TEST_F(WindowEvents, CamerasDrawInDepthOrderIntoTheirViewports) {
    Camera* overlayCamera = nullptr;
    // The scene is built before LoadSceneNow returns, so overlayCamera is set when the test
    // changes its depth later.
    world.LoadSceneNow("Cameras", [&](World& w) {
        Camera& full = w.CreateObject("full").AddComponent<Camera>();
        full.clearFlags = CameraClearFlags::SolidColor;
        full.backgroundColor = Color(1, 0, 0);
        Camera& right = w.CreateObject("right").AddComponent<Camera>();
        right.clearFlags = CameraClearFlags::SolidColor;
        right.backgroundColor = Color(0, 0, 1);
        // The rectangle is in fractions of the screen: it starts halfway across and is half as
        // wide, so it covers the right half at full height.
        right.rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
        right.depth = 1.0f;
        overlayCamera = &right;
    });
    CapturedFrame f = Draw();
    // The samples sit in the middle of each half: for a width of 640, x = 160 on the left and x =
    // 480 on the right.
    EXPECT_TRUE(IsRed(f.At(f.width / 4, f.height / 2)));
    EXPECT_GT(f.At(3 * f.width / 4, f.height / 2).b, 0.8f) << "the deeper camera draws over the right half";

    overlayCamera->depth = -1.0f;  // now first, so the full-screen camera clears over it
    f = Draw();
    EXPECT_TRUE(IsRed(f.At(3 * f.width / 4, f.height / 2)));
}

}  // namespace
}  // namespace ks
