#pragma once
// Marks a widget that exists for adverts only (the offer card, the video panel, rewarded buttons): with
// adverts off it stays invisible and takes no pointer, however the game activates it.

#include "engine/core/behaviour.h"

namespace kickstand {

class AdvertOnly final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "AdvertOnly"; }
    void Awake() override;
};

}  // namespace kickstand
