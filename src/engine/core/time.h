#pragma once
// Game time as components read it. The world owns the clocks; these read the active world's.

namespace ks {

struct TimeState {
    static constexpr float kFixedDeltaTime = 0.02f;
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    float timeScale = 1.0f;
    float deltaTime = 0.0f;          // scaled frame time (s)
    float unscaledDeltaTime = 0.0f;  // real frame time, capped (s)
    float fixedDeltaTime = kFixedDeltaTime;
    double time = 0.0;          // scaled time since start (s)
    double unscaledTime = 0.0;  // real time since start (s)
    double fixedTime = 0.0;     // scaled time of the last physics tick (s)
    double fixedAccumulator = 0.0;
    long long frameCount = 0;
    bool inFixedTimeStep = false;
};

namespace Time {
/// Frame time in scaled seconds; inside a physics tick, the fixed step.
float deltaTime();
float unscaledDeltaTime();
float fixedDeltaTime();
float time();
double timeAsDouble();
float unscaledTime();
float realtimeSinceStartup();
double realtimeSinceStartupAsDouble();
float fixedTime();
long long frameCount();
float timeScale();
/// 0 stops physics ticks and scaled timers; negative values are refused.
void SetTimeScale(float scale);
bool inFixedTimeStep();
}  // namespace Time

}  // namespace ks
