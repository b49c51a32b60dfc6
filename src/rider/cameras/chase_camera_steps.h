#pragma once
// The chase camera's per-frame steps as plain functions of the previous value and the frame time,
// so each can be checked on its own.

namespace kickstand::ChaseCameraSteps {

/// Throttle widens and braking narrows the view (vertical × 20 °/s) within 50…85 degrees, while a
/// pull of 10 °/s draws it back towards 60. Near 60 both pulls may act in one frame.
float FieldOfView(float fieldOfView, float vertical, float dt);

/// Turns the heading c towards the target heading a the shorter way, closing the fraction 3 × dt
/// of the gap (degrees; the result is not wrapped).
float Heading(float targetHeading, float cameraHeading, float dt);

/// Moves the height y0 towards the goal by the fraction k × dt (at most the whole gap).
float Height(float y0, float goal, float k, float dt);

/// A tenth of the target's roll, taken the short way round (30 → 3, 330 → −3); an exactly
/// upright or upside-down target (0 or 180) keeps the previous roll.
float Roll(float targetRoll, float previousRoll);

}  // namespace kickstand::ChaseCameraSteps
