#pragma once
// How the engine's two loops are mixed from the revs: with r = |engine speed / maximum|, the idle
// loop climbs from pitch 1 to 2 while fading out, the high-revving loop climbs from pitch 0 to 1
// while fading in. The gear acts only through the engine speed.

namespace kickstand {

struct EngineSoundMix {
    float idlePitch = 1.0f;
    float idleVolume = 1.0f;
    float highPitch = 0.0f;
    float highVolume = 0.0f;
};

/// r = |engineRpm / maxEngineRpm|; reversing (negative revs) sounds like the same revs forward.
/// A maximum of zero (or anything that makes r not a number) gives r = 0.
float RevvingRatio(float engineRpm, float maxEngineRpm);

/// The mix for revving ratio r.
EngineSoundMix MixForRevvingRatio(float r);

}  // namespace kickstand
