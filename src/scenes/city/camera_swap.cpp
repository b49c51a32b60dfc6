/*
 * Moves control of one camera between riding and free flight: a swap enables one camera behaviour,
 * disables the other and switches the keyboard riding to match.
 */
#include "scenes/city/camera_swap.h"

#include "bike/control_hub.h"
#include "bike/keyboard_controls.h"
#include "engine/input/input.h"
#include "rider/cameras/cam_switcher.h"
#include "world/fly_camera.h"

namespace kickstand {

bool CameraSwap::flying() const {
    return fly && fly->enabled();
}

void CameraSwap::Swap() {
    const bool toFly = !flying();
    if (toFly) {
        // Fly on from where the chase camera looks.
        const ks::Vector3 e = transform().eulerAngles();
        fly->rotationX = e.y;
        // Euler angles run from 0 to 360 and the fly camera's pitch has the opposite sign: 350
        // becomes 10, and 10 becomes -10.
        fly->rotationY = -(e.x > 180.0f ? e.x - 360.0f : e.x);
    }
    fly->SetEnabled(toFly);
    chase->SetEnabled(!toFly);
    if (keyboard) keyboard->SetEnabled(!toFly);
}

void CameraSwap::Update() {
    if (ks::Input::GetKeyDown("C")) Swap();
    if (flying() && hub) {
        hub->Vertical = 0.0f;
        hub->Horizontal = 0.0f;
        hub->VerticalMassShift = 0.0f;
        hub->HorizontalMassShift = 0.0f;
    }
}

}  // namespace kickstand
