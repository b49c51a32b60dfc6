#pragma once
// Buttons that call a publisher method by name when pressed.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"

namespace ks {
class Button;
}

namespace kickstand {

struct Buttons {
    /// The publisher method.
    std::string ysNames;
    /// Not passed on.
    bool mask = false;
    bool showBanner = false;
    std::vector<ks::Handle<ks::Button>> button;
};

class ButtonOpenAD final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ButtonOpenAD"; }
    std::vector<Buttons> buttons;
    void Awake() override;
};

}  // namespace kickstand
