#pragma once
// Two buttons that ask the second video service for a video; its show operation has no effect.

#include <string>

#include "engine/core/behaviour.h"

namespace kickstand {

class LoadManager1 final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "LoadManager1"; }
    void verVideoSkip(const std::string& ignored = {});
    void verVideoNoSkip(const std::string& ignored = {});
    void Awake() override;
};

}  // namespace kickstand
