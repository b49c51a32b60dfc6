#pragma once
// The scene loader buttons call: CargarScena loads the scene whose name the button passes, replacing the
// current one at the end of the frame.

#include <string>

#include "engine/core/behaviour.h"

namespace kickstand {

class MagicUI final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "MagicUI"; }

    /// Button operation: the argument is the scene's name.
    void CargarScena(const std::string& sceneName);

    void Awake() override;
};

}  // namespace kickstand
