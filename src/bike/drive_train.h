#pragma once
// The drive-train formulas of the bike's physics tick: published speed, engine speed, the gear
// search and the reverse drive. There is no engine model beyond these: the motor torque does not
// depend on the gear, the gear only sets the engine speed that sounds and read-outs show.

#include <span>

namespace kickstand {

/// Speed as the bike publishes it (km/h with one decimal): round(s × 3.6 × 10) × 0.1, an exact half
/// going to the even neighbour. s in m/s.
float PublishedBikeSpeed(float metresPerSecond);

/// Engine speed (rev/min): rear wheel rpm × gear ratio, replaced by maxRpm above the redline.
float EngineSpeed(float rearWheelRpm, float gearRatio, float redline, float maxRpm);

/// The gear after a shift (an index into ratios, which fall from first gear to top gear). At or
/// above maxRpm: the lowest gear whose engine speed is below maxRpm. Then, at or below minRpm
/// (engineRpm is the speed the tick computed, not recomputed): the highest gear whose engine speed
/// is above minRpm. Either search keeps the gear when no gear qualifies.
int ShiftGears(int currentGear, float engineRpm, float rearWheelRpm, std::span<const float> ratios,
               float maxRpm, float minRpm);

/// Rear motor torque in reverse (N m): 50 × bikeSpeed − V × engineTorque / 10. Negative (driving
/// backwards) until bikeSpeed reaches V × engineTorque / 500 km/h, the reverse speed limit.
float ReverseTorque(float bikeSpeedKmh, float throttle, float engineTorque);

}  // namespace kickstand
