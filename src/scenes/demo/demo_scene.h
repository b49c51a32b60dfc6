#pragma once
// A small scene that proves the loop: spinning markers, a routine that blinks, a scene change.

namespace ks {
class World;
}

namespace kickstand {

void BuildDemoScene(ks::World& world);

}  // namespace kickstand
