#pragma once
// The Level's second bike set-up (bike 3 on "gameScenario1") is ridden through the controls of the
// first: the controls write "gameScenario" only, and this mirror, active only with bike 3 and built
// before it so it ticks first, copies that hub to "gameScenario1" on every physics tick (the stability
// aid and its command too). A reverse request is moved, not copied: set on the target, cleared at the
// source, so one press toggles reverse once.

#include "bike/control_hub.h"
#include "engine/core/behaviour.h"

namespace kickstand {

class LevelHubMirror final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "LevelHubMirror"; }

    /// Empty: "gameScenario" and "gameScenario1", found at creation.
    ks::Handle<controlHub> source;
    ks::Handle<controlHub> target;

    void Start() override;
    void FixedUpdate() override;
};

}  // namespace kickstand
