/*
 * Turns the object each frame toward the main camera's x and z at its own height, keeping it
 * upright.
 */
#include "world/camera_facing_billboard.h"

#include "engine/render/camera.h"

namespace kickstand {

void CameraFacingBillboard::Awake() {
    mainCam = ks::Camera::main();
}

void CameraFacingBillboard::Update() {
    const ks::Vector3 eye = mainCam->transform().position();
    ks::Transform& t = transform();
    t.LookAt({eye.x, t.position().y, eye.z});
}

}  // namespace kickstand
