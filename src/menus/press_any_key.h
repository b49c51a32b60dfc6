#pragma once
// "Press any key": any key, mouse button or touch clicks this object's button, once nothing covers it
// (the language panel on a first start) for a whole frame.

#include "engine/core/behaviour.h"

namespace kickstand {

class PressAnyKey final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "PressAnyKey"; }

    /// While this shows, keys are its own.
    ks::Handle<ks::GameObject> blocker;

    void Update() override;

private:
    bool blockedLastFrame_ = true;
};

}  // namespace kickstand
