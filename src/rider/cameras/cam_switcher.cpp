/*
 * Places one camera behind the bike in the late tick, feeding the previous frame's values back
 * into the step functions. Heading, height and field of view are read from the camera itself, so
 * moving it elsewhere shifts where the smoothing starts; roll is kept in currentTargetAngle. Start
 * looks up the hub, whose Vertical axis LateUpdate turns into a wider or narrower view.
 */
#include "rider/cameras/cam_switcher.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "rider/cameras/chase_camera_steps.h"
#include "rider/cameras/rotation_freeze.h"

namespace kickstand {

namespace Steps = ChaseCameraSteps;

void ChaseCamera::Start() {
    ctrlHub = ks::GameObject::Find(variant_.hubObject);
    outsideControls = FindControlHub(variant_.hubObject);
    if (!outsideControls)
        ks::Log::Warning(std::string(variant_.typeName) + ": no controlHub on \"" +
                         std::string(variant_.hubObject) + "\"; the view stays at its resting width");
    if (backCamera) backCamera->SetEnabled(true);
    if (aroundCamera) aroundCamera->SetEnabled(false);
    currentCamera = backCamera;
    FreezeRotationOfBody(gameObject());
    if (cameraTarget) currentTargetAngle = cameraTarget->eulerAngles().z;
}

void ChaseCamera::LateUpdate() {
    if (!backCamera || !cameraTarget) {
        // A half-built scene says so once instead of failing this hook every frame.
        if (!warnedUnset_)
            ks::Log::Warning(std::string(variant_.typeName) + " on \"" + name() +
                             "\": " + (backCamera ? "cameraTarget" : "backCamera") +
                             " is not set; the camera stays put");
        warnedUnset_ = true;
        return;
    }
    // Repeated each frame, so a camera switch made elsewhere lasts only until the next late tick.
    backCamera->SetEnabled(true);
    backCamera->gameObject().SetActive(true);
    if (aroundCamera) {
        aroundCamera->SetEnabled(false);
        aroundCamera->gameObject().SetActive(false);
    }
    currentCamera = backCamera;
    ks::Camera& camera = *currentCamera;
    ks::Transform& view = camera.transform();
    const float dt = ks::Time::deltaTime();

    // Without a hub the throttle counts as 0, and the view settles at about 60 degrees.
    const float vertical = outsideControls ? outsideControls->Vertical : 0.0f;
    camera.fieldOfView = Steps::FieldOfView(camera.fieldOfView, vertical, dt);

    const float heading = Steps::Heading(cameraTarget->eulerAngles().y, view.eulerAngles().y, dt);

    const float y0 = view.position().y;
    const ks::Vector3 target = cameraTarget->position();
    const float rad = heading * ks::Mathf::Deg2Rad;
    // Steps back from the target along the heading: at 90 degrees with dist 3, the camera sits 3 m
    // towards negative x.
    ks::Vector3 at = target - ks::Vector3{std::sin(rad), 0.0f, std::cos(rad)} * dist;
    // With a smoothing of 100, a 0.005 s frame closes half the gap and frames of 0.01 s or more
    // close it whole.
    at.y = Steps::Height(y0, target.y + height, variant_.heightSmoothing, dt);

    currentTargetAngle = Steps::Roll(cameraTarget->eulerAngles().z, currentTargetAngle);
    view.SetPositionAndRotation(at, ks::Quaternion::Euler(10.0f * height, heading, currentTargetAngle));
}

}  // namespace kickstand
