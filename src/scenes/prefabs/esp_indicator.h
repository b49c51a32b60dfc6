#pragma once
// The stability aid's indicator in the corner of the screen: the hub shows one of two of these.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"

namespace kickstand {

class EspIndicator final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "EspIndicator"; }
    std::string text = "ESP";
    ks::Color color = ks::Color::white();
    void OnGUI() override;
};

}  // namespace kickstand
