#pragma once
// The trigger across a course's road, past the start, that raises the mission's block: the bike's
// "Moto_Meta" collider entering it calls the block operation (`ActivarBlock`, `ActivarBlock15`,
// `ActivarBlock16`) on the finish object, which shows the block from then on.

#include <string>

#include "engine/core/behaviour.h"

namespace kickstand::missions {

class CourseBlockTrigger final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "CourseBlockTrigger"; }

    /// The finish object carrying the block operation, and the operation's name.
    ks::Handle<ks::GameObject> finish;
    std::string operation;

    void OnTriggerEnter(ks::Collider& other) override;
};

}  // namespace kickstand::missions
