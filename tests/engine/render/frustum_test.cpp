// Frustum culling keeps what the camera can see and drops what lies wholly outside.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"
#include "engine/render/screen.h"

namespace ks {
namespace {

// Builds a frustum from a camera's matrices and asks it about boxes ahead, behind, beyond the far
// plane and across its edges. The camera stays at the origin looking along +z, so each box's place
// reads directly as its place in the view.
TEST(Frustum, KeepsVisibleBoxesAndDropsHiddenOnes) {
    Screen::SetSize(1280, 720);
    World world;
    Camera& cam = world.CreateObject("cam").AddComponent<Camera>();
    cam.fieldOfView = 60.0f;
    cam.farClipPlane = 100.0f;
    // The world-to-camera step stands on the right because it applies first; swapped, the planes
    // would be wrong.
    const Frustum f = Frustum::FromMatrix(cam.projectionMatrix() * cam.worldToCameraMatrix());
    struct Case {
        const char* why;
        Bounds box;
        bool visible;
    } cases[] = {
        {"ahead", Bounds({0, 0, 10}, {1, 1, 1}), true},
        {"behind", Bounds({0, 0, -10}, {1, 1, 1}), false},
        {"around the eye", Bounds({0, 0, 0}, {2, 2, 2}), true},
        {"far beyond the far plane", Bounds({0, 0, 150}, {1, 1, 1}), false},
        {"straddling the far plane", Bounds({0, 0, 100}, {4, 4, 4}), true},
        {"well to the right", Bounds({40, 0, 10}, {1, 1, 1}), false},
        {"overlapping the right edge", Bounds({10, 0, 10}, {6, 1, 1}), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // At depth 10 the view reaches 10 * tan(30 degrees) * 16/9, about 10.3 to the side, so the
        // box centred at x = 10 straddles the edge and the one at 40 is outside.
        EXPECT_EQ(f.Intersects(c.box), c.visible);
    }
}

}  // namespace
}  // namespace ks
