#pragma once
// The rate button: opens the game's store page (a setting) in the player's browser.

#include <string>

#include "engine/core/behaviour.h"

namespace kickstand {

class Links final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "Links"; }

    /// Button operation; the argument is ignored. A refused or failed opening is logged.
    void RateUS(const std::string& ignored);

    void Awake() override;
};

}  // namespace kickstand
