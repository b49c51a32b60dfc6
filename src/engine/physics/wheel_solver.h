#pragma once
// The wheel model: every physics tick, before the Bullet step, it finds each wheel's ground contact
// and pushes on the body with impulses (Bullet clears forces only after its whole step, and the tyre
// runs sub-steps, so impulses are the one safe way in).
//
// Per tick and body:
//  1. Sprung masses: the body's mass shared among its wheels by the lever rule about the centre of
//     mass as it is now (the game moves it every tick).
//  2. Per wheel, a ray from `center` down the wheel object's -y, suspensionDistance + radius long,
//     skipping the own body and triggers. The suspension impulse along the ground normal is
//        J = dt (P + k (x - x_t) + (k dt + c) ẋ) / (1 + dt (k dt + c) / m_eff),   J >= 0,
//     with the preload P = m_sprung g (n·up), compression x and its rate ẋ: an implicit spring and
//     damper, stable whatever the ratio of damper to sprung mass. A hard stop holds full compression.
//  3. Tyre, in sub-steps (three below 5 m/s, one above), wheel by wheel, re-reading the body's
//     velocity after each impulse: motor torque and spin damping turn the wheel; the forward impulse
//     drives the contact patch's slip velocity v_long - ω r to zero through the body and the wheel's
//     spin inertia together, bounded by curve(forward slip) x load x h; the brake is solved with it so
//     that a wheel it can lock stays locked (no creep on a slope) and it never reverses the spin
//     (rolling resistance, load x coefficient x radius, joins the brake torque on the ground); the
//     sideways impulse drives the lateral velocity to zero, bounded by curve(sideways slip) x load x h.
//     Below 0.3 m/s the bound rises to the curve's peak (standstill holds), blended back by 1 m/s.
//     The two bounds share a friction ellipse. Driving the slip to zero, never past it, is what keeps
//     the tyre from jittering at low speed. The hit reports the forward slip left after the push, or,
//     while the tyre grips, the slip its curve needs for the force it passed.

class btCollisionWorld;

namespace ks {

class Rigidbody;

class WheelSolver {
public:
    /// Runs the wheels of one body for one tick of dt seconds.
    static void Solve(Rigidbody& body, float dt, const btCollisionWorld& world);
};

}  // namespace ks
