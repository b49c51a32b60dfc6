#pragma once
// What the house adverts look like: the full-screen advert (a creative with its turning bike or mission
// badge, a countdown, a close button) and the banner strips. Built as interface objects in the active
// scene, on canvases sorted above every canvas of the game.

#include <string>

#include "adverts/advert_settings.h"
#include "engine/core/handle.h"

namespace ks {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;
}  // namespace ks

namespace kickstand {

/// Above every canvas of the game: banners, then the full-screen advert over them.
inline constexpr int kBannerCanvasOrder = 20000;
inline constexpr int kFullScreenAdvertOrder = 30000;

struct FullScreenAdvertView {
    ks::Handle<ks::GameObject> root;
    ks::Handle<ks::Text> countdown;
    ks::Handle<ks::GameObject> closeButton;
    ks::Handle<ks::Button> close;
    /// The creative's picture, turned by scaling its width.
    ks::Handle<ks::RectTransform> picture;
    /// The picture's width facing the viewer (canvas units).
    float pictureWidth = 0.0f;
};

/// The full-screen advert's object names, for tests and the lab.
inline constexpr const char* kFullScreenAdvertObject = "HouseAdvert";
inline constexpr const char* kAdvertCloseObject = "HouseAdvertClose";

/// `rewarded` adverts show the reward they pay; interstitials only the creative.
FullScreenAdvertView BuildFullScreenAdvert(ks::World& world, const AdvertCreative& creative, bool rewarded,
                                           const AdvertSettings& settings);

enum class BannerSize { Standard, SmartFullWidth };
enum class BannerPosition { Bottom, Top };

/// A banner strip: standard (a centred strip 320 x 50 in phone points) or full width, at the bottom or
/// the top; a "Test" badge when its request named a test device.
ks::Handle<ks::GameObject> BuildBannerView(ks::World& world, BannerSize size, BannerPosition position,
                                           bool testBadge, const AdvertCreative& creative);

}  // namespace kickstand
