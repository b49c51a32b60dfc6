#pragma once
// A panel or scene that tells the publisher it opened: each time its object becomes active, every
// trigger it has set makes its call ("OpenPlayScene", "OpenPaus", ... "OpenDifficultySelect"), unless
// `isOpen` suppresses it (for `gameUI`, for `indexMax` − `index` + 1 openings).

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/core/behaviour.h"

namespace kickstand {

class JumpSceneOpenAD final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "JumpSceneOpenAD"; }

    bool isOpen = false;
    bool scene = false;
    bool paus = false;
    bool homePage = false;
    bool gameUI = false;
    bool playerDeath = false;
    bool set = false;
    bool quit = false;
    bool chapter = false;
    bool win = false;
    bool lose = false;
    bool difficultySelect = false;
    int32_t index = 0;
    int32_t indexMax = 0;

    /// The triggers in calling order, each with its publisher method.
    struct Trigger {
        bool JumpSceneOpenAD::*flag;
        std::string_view method;
    };
    static const std::array<Trigger, 11> kTriggers;

    void OnEnable() override;
};

}  // namespace kickstand
