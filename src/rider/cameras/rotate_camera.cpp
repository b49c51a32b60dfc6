#include "rider/cameras/rotate_camera.h"

#include "engine/core/mathf.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "rider/cameras/rotation_freeze.h"

namespace kickstand {

float RotateCamera::ClampAngle(float angle, float min, float max) {
    if (angle < -360.0f) angle += 360.0f;
    if (angle > 360.0f) angle -= 360.0f;
    return ks::Mathf::Clamp(angle, min, max);
}

void RotateCamera::Start() {
    const ks::Vector3 angles = transform().eulerAngles();
    rotationYAxis = angles.y;
    // Euler angles come in 0…360: a camera looking slightly up (350) would otherwise be clamped
    // to the lower limit and snap to looking straight down on the first frame.
    rotationXAxis = angles.x > 180.0f ? angles.x - 360.0f : angles.x;
    FreezeRotationOfBody(gameObject());
}

void RotateCamera::LateUpdate() {
    if (!target) return;
    if (ks::Input::GetMouseButton(0)) {
        velocityX += xSpeed * ks::Input::GetAxis("MouseX") * distance * 0.02f;
        velocityY += ySpeed * ks::Input::GetAxis("MouseY") * 0.02f;
    }
    rotationYAxis += velocityX;
    rotationXAxis = ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
    transform().SetRotation(ks::Quaternion::Euler(rotationXAxis, rotationYAxis, 0.0f));
    const float damping = ks::Mathf::Clamp01(ks::Time::deltaTime() * smoothTime);
    velocityX = ks::Mathf::Lerp(velocityX, 0.0f, damping);
    velocityY = ks::Mathf::Lerp(velocityY, 0.0f, damping);
}

}  // namespace kickstand
