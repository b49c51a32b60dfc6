#include "bike/control_hub.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace kickstand {

void controlHub::ESPON(const std::string& /*ignored*/) {
    ESPONOFF = 1.0f;
}

void controlHub::ESPOFF(const std::string& /*ignored*/) {
    ESPONOFF = 2.0f;
}

void controlHub::Awake() {
    RegisterOperation("ESPON", &controlHub::ESPON);
    RegisterOperation("ESPOFF", &controlHub::ESPOFF);
}

void controlHub::Update() {
    if (ESPONOFF == 1.0f) ESPMode = true;
    if (ESPONOFF == 2.0f) ESPMode = false;
    // A scene without an indicator still gets the other one right; it says so once instead of
    // failing this hook on every frame.
    if (!ESPActivo || !ESPINActivo) {
        if (!warnedMissingIndicator_)
            ks::Log::Warning("controlHub on \"" + name() + "\": ESPActivo or ESPINActivo is not set");
        warnedMissingIndicator_ = true;
    }
    if (ESPActivo) ESPActivo->SetActive(ESPMode);
    if (ESPINActivo) ESPINActivo->SetActive(!ESPMode);
}

ks::Handle<controlHub> FindControlHub(std::string_view objectName) {
    ks::Handle<ks::GameObject> object = ks::GameObject::Find(objectName);
    if (!object) return {};
    return object->GetComponent<controlHub>();
}

}  // namespace kickstand
