#pragma once
// The home button: loads the app's first scene (the menu). It leaves the time scale alone; the pause
// panel resumes before it, and the menu runs at full speed whatever it finds.

#include <string>

#include "engine/core/behaviour.h"

namespace kickstand {

class ReturnHome final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ReturnHome"; }

    /// Button operation; the argument is ignored.
    void LoadScence(const std::string& ignored);

    void Awake() override;
};

}  // namespace kickstand
