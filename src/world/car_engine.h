#pragma once
// A computer-driven car: it steers its front wheels at the next waypoint of a closed path, looks
// ahead with five short rays and steers away from what they see (ground tagged "Terrain" aside),
// drives its front wheels up to a top speed and shows brake lamps while the scene brakes it.

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/vector3.h"

namespace ks {
class MeshRenderer;
class Rigidbody;
class Texture2D;
class WheelCollider;
}  // namespace ks

namespace kickstand {

class CarEngine final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "CarEngine"; }

    /// Parent of the waypoints: every transform below it, depth-first in child order.
    ks::Handle<ks::Transform> path;
    /// Largest steering angle (degrees).
    float maxSteerAngle = 45.0f;
    /// Rate factor of the steering interpolation (1/s).
    float turnSpeed = 5.0f;
    ks::Handle<ks::WheelCollider> wheelFL, wheelFR, wheelRL, wheelRR;
    /// Torque on each front wheel while driving (N m).
    float maxMotorTorque = 80.0f;
    /// Torque on each rear wheel while braking (N m).
    float maxBrakeTorque = 150.0f;
    /// Speed from the front-left wheel (km/h).
    float currentSpeed = 0.0f;
    /// Above this the motor is cut (km/h).
    float maxSpeed = 100.0f;
    /// The body's centre of mass, set once at creation (local, m).
    ks::Vector3 centerOfMass;
    /// Set by the scene; read every physics tick.
    bool isBraking = false;
    /// Body texture without and with the brake lamps lit.
    std::shared_ptr<ks::Texture2D> textureNormal, textureBraking;
    /// The body whose own material copy gets the texture.
    ks::Handle<ks::MeshRenderer> carRenderer;
    /// Length of every sensor ray (m).
    float sensorLength = 3.0f;
    /// Sensor origin in the car's frame: y up, z forward (x unused).
    ks::Vector3 frontSensorPosition{0.0f, 0.2f, 0.5f};
    /// Sideways offset of the left and right sensors (m).
    float frontSideSensorPosition = 0.2f;
    /// Angle of the two angled sensors from straight ahead (degrees).
    float frontSensorAngle = 30.0f;

    std::vector<ks::Handle<ks::Transform>> nodes;
    int currectNode = 0;
    bool avoiding = false;
    float targetSteerAnlge = 0.0f;

    void Awake() override;
    void FixedUpdate() override;

    void Sensors();
    void ApplySteer();
    void Drive();
    void CheckWaypointDistance();
    void Braking();
    void LerpToStreerAngle();

    /// The rays' own-body skip: the car's rigid body.
    const ks::Rigidbody* body() const { return body_.get(); }

private:
    /// Whether the ray hit something that is not ground tagged "Terrain"; *terrain tells a ground hit.
    bool Obstacle(ks::Vector3 origin, ks::Vector3 direction, bool* terrain,
                  ks::Vector3* normal = nullptr) const;

    ks::Handle<ks::Rigidbody> body_;
    bool warnedEmptyPath_ = false;
};

}  // namespace kickstand
