#pragma once
// C swaps the main camera between the chase camera and the free-flying camera. While flying the
// keyboard riding controls are off and the hub's axes held at 0, so the keys fly the camera only.

#include "engine/core/behaviour.h"

namespace kickstand {

class ChaseCamera;
class FlyCamera;
class controlHub;
class keyboardControls;

class CameraSwap final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "CameraSwap"; }

    ks::Handle<ChaseCamera> chase;
    ks::Handle<FlyCamera> fly;
    ks::Handle<keyboardControls> keyboard;
    ks::Handle<controlHub> hub;

    bool flying() const;
    void Swap();
    void Update() override;
};

}  // namespace kickstand
