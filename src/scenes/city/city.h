#pragma once
// "City": free ride through a street grid of about 400 x 400 m. Forty cars lap eight loops through
// sixteen crossings with traffic lights, stopping at red and for what is ahead; day fades to night and
// the windows and street lamps light up; sixty street props scatter when hit; riding into a car or a
// wall throws the rider. The bike set-up of every riding scene starts in the plaza at the centre; C
// swaps the chase camera for a free-flying one.

namespace ks {
class SceneRegistry;
class World;
}  // namespace ks

namespace kickstand {

inline constexpr const char* kCityScene = "City";

void BuildCity(ks::World& world);
void RegisterCity(ks::SceneRegistry& scenes);

}  // namespace kickstand
