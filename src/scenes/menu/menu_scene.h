#pragma once
// The "Menu" scene (index 0): the plaza at dusk, the camera flight, the menu panels and the garage.

namespace ks {
class World;
class SceneRegistry;
}  // namespace ks

namespace kickstand {

inline constexpr const char* kMenuScene = "Menu";

void BuildMenuScene(ks::World& world);
/// Starts the menu's music and the plaza's surfaces on worker threads, for the BuildMenuScene that follows.
void PrepareMenuScene();

}  // namespace kickstand
