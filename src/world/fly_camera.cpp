#include "world/fly_camera.h"

#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/mouse_grab.h"

namespace kickstand {

void FlyCamera::OnEnable() {
    ks::MouseGrab::Set(true);
}

void FlyCamera::OnDisable() {
    ks::MouseGrab::Set(false);
}

void FlyCamera::Update() {
    // Given back on a focus loss; taken again by a click, unless a pause holds the game.
    if (!ks::MouseGrab::grabbed() && ks::Input::GetMouseButtonDown(0) && ks::Time::timeScale() > 0.0f)
        ks::MouseGrab::Set(true);
    rotationX += ks::Input::GetAxis("Mouse X") * lookSpeed;
    rotationY += ks::Input::GetAxis("Mouse Y") * lookSpeed;
    rotationY = ks::Mathf::Clamp(rotationY, -90.0f, 90.0f);
    ks::Transform& t = transform();
    t.SetLocalRotation(ks::Quaternion::AngleAxis(rotationX, ks::Vector3::up()) *
                       ks::Quaternion::AngleAxis(rotationY, ks::Vector3::left()));
    // One frame's move at 60 fps, in real time: the same speed at any frame rate, and while paused.
    const float frames = ks::Time::unscaledDeltaTime() * 60.0f;
    t.SetPosition(t.position() + t.forward() * moveSpeed * ks::Input::GetAxis("Vertical") * frames);
    t.SetPosition(t.position() + t.right() * moveSpeed * ks::Input::GetAxis("Horizontal") * frames);
}

}  // namespace kickstand
