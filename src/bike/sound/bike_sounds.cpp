#include "bike/sound/bike_sounds.h"

#include <future>

namespace ks::bike {

BikeSounds MakeBikeSounds(int sampleRate) {
    return {MakeStartUp(sampleRate), MakeIdleLoop(sampleRate), MakeHighRevLoop(sampleRate),
            MakeGearClick(sampleRate), MakeSkid(sampleRate)};
}

namespace {

// The synthesis is pure (no shared state, no logging), so a worker may do it while the window opens.
std::shared_future<BikeSounds>& SharedSynthesis() {
    static std::shared_future<BikeSounds> synthesis =
        std::async(std::launch::async, [] { return MakeBikeSounds(); }).share();
    return synthesis;
}

}  // namespace

void StartSharedBikeSounds() {
    SharedSynthesis();
}

const BikeSounds& SharedBikeSounds() {
    return SharedSynthesis().get();
}

}  // namespace ks::bike
