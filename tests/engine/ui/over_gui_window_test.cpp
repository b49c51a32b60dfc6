// A canvas marked overImmediateGui is drawn after the GUI pass: what OnGUI draws lies under it, while an
// ordinary canvas lies under what OnGUI draws.

#include <gtest/gtest.h>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/gui/gui.h"
#include "engine/gui/gui_system.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "support/window_test.h"

namespace ks {
namespace {

// Finds the order in which a canvas and the GUI pass are drawn by letting both fill the frame and
// reading the centre pixel. A behaviour paints a green box from OnGUI, a red image covers the
// canvas, and the colour left in the centre is the one drawn last. The scene is loaded twice, and
// only the canvas flag differs.
class GreenBoxGui final : public Behaviour {
public:
    void OnGUI() override { GUI::DrawRect({0, 0, 640, 360}, Color::green()); }
};

class OverGuiWindow : public test::WindowTest {
protected:
    Color CentreWith(bool overGui) {
        world.LoadSceneNow("OverGui", [&](World& w) {
            Camera& cam = w.CreateObject("Camera").AddComponent<Camera>();
            cam.clearFlags = CameraClearFlags::SolidColor;
            cam.backgroundColor = Color::black();
            GameObject& canvas = w.CreateObject("Canvas");
            canvas.AddComponent<Canvas>().overImmediateGui = overGui;
            canvas.AddComponent<RectTransform>();
            GameObject& o = w.CreateObject("Cover", &canvas.transform());
            o.AddComponent<RectTransform>().Stretch();
            o.AddComponent<Image>().color = Color::red();
            w.CreateObject("Gui").AddComponent<GreenBoxGui>();
        });
        const CapturedFrame f = Draw(2);
        // The green box and the red image both cover the centre, so the pixel depends on draw
        // order alone and not on layout.
        return f.At(f.width / 2, f.height / 2);
    }
};

TEST_F(OverGuiWindow, OnlyMarkedCanvasesLieOverTheGuiPass) {
    if (!OpenWindow(640, 360)) return;
    // Added once, before either scene is loaded, so OnGUI runs for both.
    world.AddSystem<GuiSystem>();
    const Color ordinary = CentreWith(false);
    EXPECT_GT(ordinary.g, 0.8f) << "the GUI pass draws over an ordinary canvas";
    const Color marked = CentreWith(true);
    EXPECT_GT(marked.r, 0.8f) << "a marked canvas covers the GUI pass";
    // Low green shows that the red image really hides the box and is not blended with it.
    EXPECT_LT(marked.g, 0.2f);
}

}  // namespace
}  // namespace ks
