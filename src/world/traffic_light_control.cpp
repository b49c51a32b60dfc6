/*
 * Start launches one endless coroutine that sets the lamps and sleeps between phases; greenOnX and
 * greenOnZ read the lamps' own active state, so no separate phase is stored.
 */
#include "world/traffic_light_control.h"

namespace kickstand {

void TrafficLightControl::Start() {
    StartCoroutine(startLights());
}

ks::Routine TrafficLightControl::startLights() {
    // With the default times one round lasts 10 + 2 + 10 + 2 = 24 seconds.
    while (true) {
        allowXdirection();
        co_await ks::WaitForSeconds{lightTime};
        allowWaiting();
        co_await ks::WaitForSeconds{transitionTime};
        allowZdirection();
        co_await ks::WaitForSeconds{lightTime};
        allowWaiting();
        co_await ks::WaitForSeconds{transitionTime};
    }
}

void TrafficLightControl::setLights(bool xRed, bool xYellow, bool xGreen, bool zRed, bool zYellow,
                                    bool zGreen) {
    for (i = 0; i < static_cast<int>(xAxis.size()); ++i) {
        const lightBox& head = xAxis[static_cast<std::size_t>(i)];
        head.redLight->SetActive(xRed);
        head.yellowLight->SetActive(xYellow);
        head.greenLight->SetActive(xGreen);
    }
    for (i = 0; i < static_cast<int>(zAxis.size()); ++i) {
        const lightBox& head = zAxis[static_cast<std::size_t>(i)];
        head.redLight->SetActive(zRed);
        head.yellowLight->SetActive(zYellow);
        head.greenLight->SetActive(zGreen);
    }
}

// One lit head is enough for the whole axis. Unset green lamps are skipped, and an axis without
// heads counts as not green.
bool TrafficLightControl::Green(const std::vector<lightBox>& heads) {
    for (const lightBox& head : heads)
        if (head.greenLight && head.greenLight->activeSelf()) return true;
    return false;
}

}  // namespace kickstand
