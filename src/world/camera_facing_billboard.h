#pragma once
// A sprite that turns about the vertical axis to face the main camera (tag "MainCamera").

#include "engine/core/behaviour.h"

namespace ks {
class Camera;
}

namespace kickstand {

class CameraFacingBillboard final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "CameraFacingBillboard"; }

    ks::Handle<ks::Camera> mainCam;

    void Awake() override;
    void Update() override;
};

}  // namespace kickstand
