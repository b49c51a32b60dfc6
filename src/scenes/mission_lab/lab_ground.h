#pragma once
// The MissionLab's land and sea: the coastal flat, the restart pad and its causeway, a sandy shore
// and the sea around, sky, sun and fog, and a few palms and rocks so speed reads against something.

namespace ks {
class World;
}

namespace kickstand {

void BuildLabGround(ks::World& world);

}  // namespace kickstand
