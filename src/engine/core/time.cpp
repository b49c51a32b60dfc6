/*
 * Answers clock queries from the current world's TimeState, or from one shared idle state when
 * there is no world. During a fixed step deltaTime and timeAsDouble switch to the fixed clock, so
 * one piece of component code can serve both passes.
 */
#include "engine/core/time.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace ks::Time {

namespace {
// Returns a reference because SetTimeScale writes through it; with no world, the write stays in
// the idle state.
TimeState& State() {
    static TimeState idle;  // read when no world exists
    World* w = World::currentOrNull();
    return w ? w->time() : idle;
}
}  // namespace

float deltaTime() {
    const TimeState& t = State();
    return t.inFixedTimeStep ? t.fixedDeltaTime : t.deltaTime;
}
float unscaledDeltaTime() {
    return State().unscaledDeltaTime;
}
float fixedDeltaTime() {
    return State().fixedDeltaTime;
}
double timeAsDouble() {
    const TimeState& t = State();
    return t.inFixedTimeStep ? t.fixedTime : t.time;
}
float time() {
    // Narrowing to float loses precision as time grows, so long-running deadlines belong on the
    // double.
    return static_cast<float>(timeAsDouble());
}
float unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
double realtimeSinceStartupAsDouble() {
    World* w = World::currentOrNull();
    return w ? w->realtimeSinceStartup() : 0.0;
}
float realtimeSinceStartup() {
    return static_cast<float>(realtimeSinceStartupAsDouble());
}
float fixedTime() {
    return static_cast<float>(State().fixedTime);
}
long long frameCount() {
    return State().frameCount;
}
float timeScale() {
    return State().timeScale;
}
bool inFixedTimeStep() {
    return State().inFixedTimeStep;
}

void SetTimeScale(float scale) {
    // The negated test also refuses NaN, for which every ordered comparison is false.
    if (!(scale >= 0.0f)) {
        Log::Warning("Time: refused a time scale of " + std::to_string(scale) + "; it must be 0 or more");
        return;
    }
    State().timeScale = scale;
}

}  // namespace ks::Time
