#pragma once
// Every scene of the game, registered in build order (index 0 is the first scene).

namespace ks {
class SceneRegistry;
}

namespace kickstand {

/// Where a plain `kickstand` starts: the menu.
inline constexpr const char* kFirstPlayableScene = "Menu";

void RegisterGameScenes(ks::SceneRegistry& scenes);

}  // namespace kickstand
