#pragma once
// The chase camera of a level: follows the bike from behind with a smoothed heading, widens its
// view under throttle and narrows it under braking, and rolls a tenth as much as the bike.
// camSwitcher serves the main bike set-up, camSwitcher1 the second.

#include <string_view>

#include "bike/control_hub.h"
#include "engine/core/behaviour.h"
#include "engine/render/camera.h"

namespace kickstand {

/// What tells the two chase cameras apart.
struct ChaseCameraVariant {
    std::string_view typeName;
    /// The scene object carrying the control hub whose throttle axis is read.
    std::string_view hubObject;
    /// How fast the height follows the bike (per second; the gap closes by k × dt, at most whole).
    float heightSmoothing;
};

inline constexpr ChaseCameraVariant kMainChaseCamera{"camSwitcher", "gameScenario", 1000.0f};
inline constexpr ChaseCameraVariant kSecondChaseCamera{"camSwitcher1", "gameScenario1", 100.0f};

class ChaseCamera : public ks::Behaviour {
public:
    std::string_view typeName() const override { return variant_.typeName; }

    /// The chase camera, driven every late frame tick.
    ks::Handle<ks::Camera> backCamera;
    /// A second camera, kept switched off.
    ks::Handle<ks::Camera> aroundCamera;
    /// The point on the bike that is followed.
    ks::Handle<ks::Transform> cameraTarget;
    /// The camera being driven (always backCamera).
    ks::Handle<ks::Camera> currentCamera;
    /// Horizontal distance behind the target (m).
    float dist = 3.0f;
    /// Height above the target (m); the camera pitches down by 10 × height degrees.
    float height = 1.0f;
    // Shown in the scene for tuning; nothing reads them.
    float distance = 3.0f;
    float xSpeed = 10.0f;
    float ySpeed = 10.0f;
    float yMinLimit = -90.0f;
    float yMaxLimit = 90.0f;
    float distanceMin = 2.0f;
    float distanceMax = 10.0f;
    float x = 0.0f;
    float y = 0.0f;
    float smoothTime = 0.2f;
    float xSmooth = 0.0f;
    float ySmooth = 0.0f;
    float xVelocity = 0.0f;
    float yVelocity = 0.0f;
    /// The camera's roll (degrees).
    float currentTargetAngle = 0.0f;
    ks::Handle<ks::GameObject> ctrlHub;
    /// Its throttle axis sets the field of view.
    ks::Handle<controlHub> outsideControls;

    void Start() override;
    void LateUpdate() override;

protected:
    explicit ChaseCamera(const ChaseCameraVariant& variant) : variant_(variant) {}

private:
    const ChaseCameraVariant& variant_;
    bool warnedUnset_ = false;
};

class camSwitcher final : public ChaseCamera {
public:
    camSwitcher() : ChaseCamera(kMainChaseCamera) {}
};

class camSwitcher1 final : public ChaseCamera {
public:
    camSwitcher1() : ChaseCamera(kSecondChaseCamera) {}
};

}  // namespace kickstand
