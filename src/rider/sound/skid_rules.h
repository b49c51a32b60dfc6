#pragma once
// When a tyre skids: the rear wheel slides once its sideways grip falls below half, the front
// skids once its brake torque comes within 10 of the full front brake. Neither counts at 1 km/h or
// less. The skid sound and the skid marks share these thresholds.

namespace kickstand {

/// Rear sideways stiffness below which the rear wheel slides.
inline constexpr float kRearSlideStiffness = 0.5f;
/// The front skids from this far below the full front brake torque (N m).
inline constexpr float kFrontSkidMargin = 10.0f;
/// (km/h) nothing skids at or below this speed.
inline constexpr float kSkidMinSpeedKmh = 1.0f;

inline bool RearWheelSlides(float rearSidewaysStiffness, float bikeSpeedKmh) {
    return rearSidewaysStiffness < kRearSlideStiffness && bikeSpeedKmh > kSkidMinSpeedKmh;
}

inline bool FrontWheelSkids(float frontBrakeTorque, float frontBrakePower, float bikeSpeedKmh) {
    return frontBrakeTorque >= frontBrakePower - kFrontSkidMargin && bikeSpeedKmh > kSkidMinSpeedKmh;
}

/// What one skid rule does to the shared skid sound this frame.
enum class SkidSoundChange { None, Start, Stop };

/// The rear rule: starts on a slide it has not started yet; stops once grip returns (after its own
/// start) or the bike is down to 1 km/h.
inline SkidSoundChange RearSkidSound(float rearSidewaysStiffness, bool skiddingRear, float bikeSpeedKmh) {
    if (rearSidewaysStiffness < kRearSlideStiffness && !skiddingRear && bikeSpeedKmh > kSkidMinSpeedKmh)
        return SkidSoundChange::Start;
    if ((rearSidewaysStiffness >= kRearSlideStiffness && skiddingRear) || bikeSpeedKmh <= kSkidMinSpeedKmh)
        return SkidSoundChange::Stop;
    return SkidSoundChange::None;
}

/// The front rule: starts from 10 below the full brake, stops below the full brake (after its own
/// start) or at 1 km/h, so a torque between the two starts and stops on alternate frames.
inline SkidSoundChange FrontSkidSound(float frontBrakeTorque, float frontBrakePower, bool skiddingFront,
                                      float bikeSpeedKmh) {
    if (frontBrakeTorque >= frontBrakePower - kFrontSkidMargin && !skiddingFront &&
        bikeSpeedKmh > kSkidMinSpeedKmh)
        return SkidSoundChange::Start;
    if ((frontBrakeTorque < frontBrakePower && skiddingFront) || bikeSpeedKmh <= kSkidMinSpeedKmh)
        return SkidSoundChange::Stop;
    return SkidSoundChange::None;
}

}  // namespace kickstand
