#include "world/fly_camera.h"

#include "engine/core/mathf.h"
#include "engine/core/quaternion.h"
#include "engine/core/time.h"
#include "engine/input/input.h"

namespace kickstand {

void FlyCamera::Update() {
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
