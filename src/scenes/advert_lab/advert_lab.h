#pragma once
// "AdvertLab": the adverts at work over the TestTrack. A menu half (wallet, video button, the
// publisher's coin button, banners, service buttons, panels that tell the publisher they opened) and
// the bike's half ("ADS", the restart button with its pacing, the video-offer card, the no-connection
// panel), with keys to press them and a read-out.

namespace ks {
class SceneRegistry;
class World;
}  // namespace ks

namespace kickstand {

inline constexpr const char* kAdvertLabScene = "AdvertLab";

void BuildAdvertLab(ks::World& world);
/// Registers the scene and the adverts' templates.
void RegisterAdvertLab(ks::SceneRegistry& scenes);

}  // namespace kickstand
