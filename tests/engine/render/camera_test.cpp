// Camera projection: known points land on known pixels (from the bottom-left), and the inverse
// mappings come back to where they started.

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace ks {
namespace {

// Holds the camera's projection to pixels worked out by hand, then uses the projection to test the
// inverse mappings. The fixture sets a 1280x720 screen and adds a 90-degree camera to an otherwise
// empty world, and GoogleTest builds it afresh for each test, so a test may turn, move or narrow
// its camera without touching the next one. The round-trip test sends world points to the screen
// and back, both as points and as rays.
class CameraProjection : public ::testing::Test {
protected:
    CameraProjection() {
        Screen::SetSize(1280, 720);
        GameObject& go = world.CreateObject("cam");
        camera = &go.AddComponent<Camera>();
        // The angle is vertical, and tan(45 degrees) is 1, so at depth 10 the view reaches 10
        // units up and 10 * aspect to the side.
        camera->fieldOfView = 90.0f;
    }
    World world;
    Camera* camera = nullptr;
};

TEST_F(CameraProjection, KnownPointsLandOnKnownPixels) {
    const float aspect = 1280.0f / 720.0f;
    struct Case {
        const char* why;
        Vector3 cameraEuler;
        Vector3 world;
        // Only x and y are pixels; z is the depth along the view in world units, which is why it
        // gets a tighter tolerance.
        Vector3 pixel;
    } cases[] = {
        {"straight ahead is the centre", {}, {0, 0, 10}, {640, 360, 10}},
        {"up is towards the top (larger y)", {}, {0, 10, 10}, {640, 720, 10}},
        {"right edge at tan(fov/2) * aspect", {}, {10 * aspect, 0, 10}, {1280, 360, 10}},
        {"left and down", {}, {-5 * aspect, -5, 10}, {320, 180, 10}},
        {"turned 90 degrees right, +x is ahead", {0, 90, 0}, {7, 0, 0}, {640, 360, 7}},
        {"pitched down 90 degrees, -y is ahead", {90, 0, 0}, {0, -3, 0}, {640, 360, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        camera->transform().SetEulerAngles(c.cameraEuler);
        const Vector3 p = camera->WorldToScreenPoint(c.world);
        EXPECT_NEAR(p.x, c.pixel.x, 0.05f);
        EXPECT_NEAR(p.y, c.pixel.y, 0.05f);
        EXPECT_NEAR(p.z, c.pixel.z, 1e-3f);
    }
}

TEST_F(CameraProjection, ViewportRectMovesPixels) {
    // The rect is in fractions of the screen: x covers pixels 640 to 1280 and y covers 0 to 360,
    // so its centre is (960, 180).
    camera->rect = Rect(0.5f, 0.0f, 0.5f, 0.5f);  // the bottom-right quarter
    const Vector3 p = camera->WorldToScreenPoint({0, 0, 10});
    EXPECT_NEAR(p.x, 960.0f, 0.05f);
    EXPECT_NEAR(p.y, 180.0f, 0.05f);
}

TEST_F(CameraProjection, InverseMappingsReturnToTheStart) {
    camera->transform().SetPosition({3, 2, -5});
    camera->transform().SetEulerAngles({15, -30, 0});
    camera->fieldOfView = 60.0f;
    for (Vector3 w : {Vector3{0, 0, 0}, Vector3{4, 1, 8}, Vector3{-2, 3, 1}}) {
        const Vector3 screen = camera->WorldToScreenPoint(w);
        // The depth in screen.z has to come along, since a pixel alone only fixes a line through
        // the world.
        const Vector3 back = camera->ScreenToWorldPoint(screen);
        EXPECT_NEAR(Vector3::Distance(back, w), 0.0f, 1e-3f);
        const Ray ray = camera->ScreenPointToRay(screen);
        // The ray passes through the point: the point's offset from the origin lies along it.
        const Vector3 toPoint = w - ray.origin;
        EXPECT_NEAR(Vector3::Angle(toPoint, ray.direction), 0.0f, 0.05f);
        // The ray starts on the near plane, not at the eye. That plane lies nearClipPlane away
        // straight ahead, so along a ray tilted by an angle a the distance grows to nearClipPlane
        // / cos(a), twice as far at 60 degrees.
        EXPECT_NEAR(
            Vector3::Distance(ray.origin, camera->transform().position()),
            camera->nearClipPlane /
                Mathf::Cos(Vector3::Angle(ray.direction, camera->transform().forward()) * Mathf::Deg2Rad),
            1e-3f);
    }
}

TEST_F(CameraProjection, PointsBehindTheCameraHaveNegativeDepth) {
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -4}).z, 0.0f);
}

}  // namespace
}  // namespace ks
