#include "bike/sound/bike_sounds.h"

namespace ks::bike {

BikeSounds MakeBikeSounds(int sampleRate) {
    return {MakeStartUp(sampleRate), MakeIdleLoop(sampleRate), MakeHighRevLoop(sampleRate),
            MakeGearClick(sampleRate), MakeSkid(sampleRate)};
}

const BikeSounds& SharedBikeSounds() {
    static const BikeSounds sounds = MakeBikeSounds();
    return sounds;
}

}  // namespace ks::bike
