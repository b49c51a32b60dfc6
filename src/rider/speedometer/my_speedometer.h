#pragma once
// The speed dial and rev counter of a level, drawn in the GUI pass: each a face with the needle
// turned over it. The readings come from the bike class's published values on every physics tick;
// the dials are calibrated for the bike shortly after the level starts.

#include <memory>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/render/texture2d.h"
#include "rider/speedometer/bike_readings.h"
#include "rider/speedometer/speedometer_calibration.h"

namespace kickstand {

template <class Readings>
class Speedometer : public ks::Behaviour {
public:
    std::string_view typeName() const override { return Readings::kSpeedometer; }

    /// Speed dial face.
    std::shared_ptr<ks::Texture2D> GUIDashboard;
    /// Needle, drawn pointing right with its pivot at the middle of its left edge.
    std::shared_ptr<ks::Texture2D> dashboardArrow;
    /// Speed (km/h) at which the needle reaches topSpeedAngle.
    float topSpeed = 0.0f;
    /// Needle angles (degrees, clockwise from pointing right) at 0 and at topSpeed.
    float stopAngle = 0.0f;
    float topSpeedAngle = 0.0f;
    /// Current speed (km/h).
    float speed = 0.0f;
    /// Rev counter face.
    std::shared_ptr<ks::Texture2D> chronoTex;
    /// Engine speed (rev/min) at which the needle reaches topRPMAngle.
    float topRPM = 0.0f;
    float stopRPMAngle = 0.0f;
    float topRPMAngle = 0.0f;
    /// Current engine speed (rev/min).
    float RPM = 0.0f;
    /// Height (pixels) of a strip along the screen's bottom that the dials keep above (an advert
    /// banner showing there); 0 leaves them in their places.
    float bottomCover = 0.0f;
    /// The bike's component; looked up by its type name, never read.
    ks::Handle<ks::Component> linkToBike;

    void Start() override;
    void FixedUpdate() override;
    void OnGUI() override;

    /// Launches the "sport" calibration when the bike is in the scene.
    void findCurrentBike();
    /// The calibration routine: the named calibration at once, the bike looked up again 0.5 s later.
    ks::Routine SetSpeedometerSettings(std::string par);

    /// The needle angles for the current readings (degrees).
    float SpeedNeedleAngle() const;
    float RevNeedleAngle() const;

private:
    void Apply(const SpeedometerCalibration& c);
    ks::Handle<ks::Component> LookUpBike(bool warnIfMissing) const;
};

using MySpeedometer = Speedometer<MainBikeReadings>;
using MySpeedometer1 = Speedometer<SecondBikeReadings>;

extern template class Speedometer<MainBikeReadings>;
extern template class Speedometer<SecondBikeReadings>;

}  // namespace kickstand
