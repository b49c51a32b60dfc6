#include "missions/start_trigger.h"

#include "engine/physics/collider.h"

namespace kickstand::missions {

void StartTrigger::Awake() {
    RegisterOperation(std::string(mission_.stopOperation), &StartTrigger::StopCrono);
}

void StartTrigger::OnTriggerEnter(ks::Collider& other) {
    if (other.CompareTag(kPlayerTag)) IniciarCrono = 1;
}

void StartTrigger::StopCrono(const std::string&) {
    IniciarCrono = 0;
}

StartTrigger* FindStartTrigger(const ks::GameObject& line, const Mission& mission) {
    // Walks the components in place: the timers look their start trigger up every frame tick.
    for (const auto& c : line.components())
        if (auto* found = dynamic_cast<StartTrigger*>(c.get());
            found && !found->destroyPending() && &found->mission() == &mission)
            return found;
    return nullptr;
}

}  // namespace kickstand::missions
