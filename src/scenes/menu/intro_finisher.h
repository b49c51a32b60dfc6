#pragma once
// Ends the menu's intro once it has revealed the menu: the intro shows its objects again on every frame
// tick, which would undo the garage view's hiding of the same buttons and bike.

#include "engine/core/behaviour.h"
#include "rider/cameras/animation_camera_menu.h"

namespace kickstand {

class IntroFinisher final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "IntroFinisher"; }

    ks::Handle<AnimationCameraMenu> intro;

    void Update() override;
};

}  // namespace kickstand
