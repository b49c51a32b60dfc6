/*
 * Each tick subtracts the frame time and then draws, so the tick that crosses zero still draws and
 * later ones return early.
 */
#include "missions/timer.h"

#include "engine/core/number_format.h"
#include "engine/core/time.h"

namespace kickstand {

void Timer::Awake() {
    filling = GetComponent<ks::Image>();
    time = timeAmt;
}

void Timer::OnEnable() {
    time = timeAmt;
}

void Timer::Update() {
    if (time <= 0.0f) return;
    time -= ks::Time::deltaTime();
    filling->fillAmount = time / timeAmt;
    timeText->text = " " + ks::FormatF0(time);
}

}  // namespace kickstand
