#pragma once
// The shop's small widget kit: placed rectangles, labels, buttons at least a thumb wide that call a
// named operation, and the coin and disc pictures. Sizes are canvas units of a canvas that matches the
// screen's height (1080 units); buttons are never under kShopButtonSize on their short side, which
// stays above 48 dp on every phone the game targets.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/color.h"
#include "engine/core/handle.h"
#include "engine/core/vector2.h"
#include "engine/render/text_layout.h"
#include "engine/render/texture2d.h"

namespace ks {
class Behaviour;
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace ks

namespace kickstand::shop_ui {

/// The short side of every shop button (canvas units).
inline constexpr float kShopButtonSize = 150.0f;

// The palette: dark calm panels, a warm accent, gold for coins, light text.
inline constexpr ks::Color kBackdrop{0.08f, 0.10f, 0.14f, 1.0f};
inline constexpr ks::Color kStage{0.17f, 0.20f, 0.27f, 1.0f};
inline constexpr ks::Color kPanel{0.14f, 0.17f, 0.23f, 0.96f};
inline constexpr ks::Color kAccent{0.96f, 0.55f, 0.16f, 1.0f};
inline constexpr ks::Color kCool{0.22f, 0.52f, 0.82f, 1.0f};
inline constexpr ks::Color kGold{1.0f, 0.80f, 0.20f, 1.0f};
inline constexpr ks::Color kInk{0.95f, 0.96f, 0.98f, 1.0f};
inline constexpr ks::Color kMuted{0.66f, 0.71f, 0.78f, 1.0f};
inline constexpr ks::Color kDanger{0.80f, 0.24f, 0.22f, 1.0f};

/// A new widget object placed so.
ks::GameObject& Widget(ks::World& w, ks::Transform& parent, const std::string& name, ks::Vector2 anchor,
                       ks::Vector2 pivot, ks::Vector2 position, ks::Vector2 size);
ks::Image& AddImage(ks::GameObject& o, ks::Color c, std::shared_ptr<ks::Texture2D> sprite = nullptr);
/// A label filling its parent (pointers pass through it).
ks::Text& AddLabel(ks::World& w, ks::Transform& parent, const std::string& name, const std::string& text,
                   int size, ks::TextAnchor alignment = ks::TextAnchor::MiddleCenter, ks::Color color = kInk);
/// A button with a label child named "Text"; its size is held at kShopButtonSize or more.
ks::Button& AddButton(ks::World& w, ks::Transform& parent, const std::string& name, const std::string& label,
                      ks::Vector2 anchor, ks::Vector2 pivot, ks::Vector2 position, ks::Vector2 size,
                      ks::Color color = kCool);
/// Clicking calls the operation on the behaviour (with an empty text), as long as it lives.
void Bind(ks::Button& button, ks::Behaviour& target, std::string operation, std::string argument = {});

/// A white disc with a soft edge (ring when inner > 0, as a share of the radius); images tint it.
std::shared_ptr<ks::Texture2D> Disc(float inner = 0.0f, int size = 128);
/// A gold coin with a rim and a star.
std::shared_ptr<ks::Texture2D> CoinIcon(int size = 128);

}  // namespace kickstand::shop_ui
