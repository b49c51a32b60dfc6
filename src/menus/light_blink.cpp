/*
 * Start picks one of two endless coroutines, and each sets the lights, waits `blinkTime` and sets
 * the opposite state. `alternateBlink` is read only at that point, so changing it later does not
 * switch the pattern.
 */
#include "menus/light_blink.h"

namespace kickstand {

void lightBlink::Start() {
    StartCoroutine(alternateBlink ? BlinkAlternate() : BlinkAll());
}

// Even and odd go by position in `blinkLight`, counting from 0. The loop counter is the member
// `i`, which ends at the list's size; unset slots are skipped but keep their number.
void lightBlink::SetLights(bool evenOn, bool oddOn) {
    for (i = 0; i < static_cast<int32_t>(blinkLight.size()); ++i)
        if (ks::GameObject* o = blinkLight[static_cast<std::size_t>(i)].get())
            o->SetActive(i % 2 == 0 ? evenOn : oddOn);
}

ks::Routine lightBlink::BlinkAll() {
    while (true) {
        SetLights(true, true);
        co_await ks::WaitForSeconds{blinkTime};
        SetLights(false, false);
        co_await ks::WaitForSeconds{blinkTime};
    }
}

ks::Routine lightBlink::BlinkAlternate() {
    while (true) {
        SetLights(true, false);
        co_await ks::WaitForSeconds{blinkTime};
        SetLights(false, true);
        co_await ks::WaitForSeconds{blinkTime};
    }
}

}  // namespace kickstand
