#pragma once
// Pause buttons: game time stops (time scale 0) and goes on (time scale 1).

#include <string>

#include "engine/core/behaviour.h"

namespace kickstand {

class Pause final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "Pause"; }

    /// Button operations; the argument is ignored.
    void PauseOn(const std::string& ignored);
    void PauseOff(const std::string& ignored);

    void Awake() override;
};

}  // namespace kickstand
