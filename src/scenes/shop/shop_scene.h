#pragma once
// The "Shop" scene, the lab of the wallet, the shop and the chest: the balance at the top with "+5000"
// and "Reset all", tabs Shop / Garage / Chest, the carousel, the garage's panels and the reward chest,
// each with its bike or chest turning in a preview.

namespace ks {
class SceneRegistry;
class World;
}  // namespace ks

namespace kickstand {

inline constexpr const char* kShopScene = "Shop";

void BuildShopScene(ks::World& world);
void RegisterShopScene(ks::SceneRegistry& scenes);

}  // namespace kickstand
