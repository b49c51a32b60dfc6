#include "bike/sound/twin_engine.h"

namespace ks::bike {

SteadyEngine TwinAtIdle() {
    SteadyEngine e;
    e.firingHz = 26.0f;
    e.secondCylinderAt = 0.375f;
    e.secondStrength = 0.85f;
    e.secondDetune = 0.04f;
    e.timingWander = 0.008f;
    e.strengthWander = 0.07f;
    // A deep exhaust note with a little bark on top; short enough to leave a gap between thumps.
    e.pulse.resonances = {Resonance{60.0f, 0.012f, 1.0f}, Resonance{130.0f, 0.007f, 0.55f},
                          Resonance{300.0f, 0.004f, 0.3f}, Resonance{700.0f, 0.002f, 0.15f}};
    e.pulse.noise = 0.25f;
    e.pulse.noiseDecaySeconds = 0.004f;
    e.pulse.noiseLowCutHz = 250.0f;
    e.pulse.noiseHighCutHz = 2500.0f;
    return e;
}

}  // namespace ks::bike
