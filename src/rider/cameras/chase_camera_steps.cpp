/*
 * Works out the camera's next field of view, heading, height and roll, keeping no state between
 * calls.
 */
#include "rider/cameras/chase_camera_steps.h"

#include <cmath>

#include "engine/core/mathf.h"

namespace kickstand::ChaseCameraSteps {

float FieldOfView(float fieldOfView, float vertical, float dt) {
    float fov = fieldOfView + vertical * 20.0f * dt;
    if (fov > 85.0f) fov = 85.0f;
    if (fov < 50.0f) fov = 50.0f;
    // The pull follows the clamp and tests twice: with dt 0.02, 59.9 rises to 60.1 and drops
    // straight back to 59.9.
    if (fov < 60.0f) fov += 10.0f * dt;
    if (fov > 60.0f) fov -= 10.0f * dt;
    return fov;
}

float Heading(float targetHeading, float cameraHeading, float dt) {
    float d = targetHeading - cameraHeading;
    // A target of 10 and a camera at 350 give -340, wrapped to 20, so the turn takes the short
    // way.
    d = ks::Mathf::Clamp(d - std::floor(d / 360.0f) * 360.0f, 0.0f, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return cameraHeading + d * ks::Mathf::Clamp01(3.0f * dt);
}

float Height(float y0, float goal, float k, float dt) {
    return y0 + (goal - y0) * ks::Mathf::Clamp01(k * dt);
}

float Roll(float targetRoll, float previousRoll) {
    if (targetRoll > 0.0f && targetRoll < 180.0f) return targetRoll / 10.0f;
    if (targetRoll > 180.0f) return (targetRoll - 360.0f) / 10.0f;
    return previousRoll;
}

}  // namespace kickstand::ChaseCameraSteps
