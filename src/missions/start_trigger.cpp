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
    for (StartTrigger* s : line.GetComponents<StartTrigger>())
        if (&s->mission() == &mission) return s;
    return nullptr;
}

}  // namespace kickstand::missions
