#pragma once
// The few widget shapes the advert prefabs are made of: panels, labels and buttons in the lab's calm
// dark style with one warm accent.

#include <string>

#include "engine/core/color.h"
#include "engine/core/vector2.h"
#include "engine/render/text_layout.h"

namespace ks {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
class World;
}  // namespace ks

namespace kickstand::advert_ui {

inline constexpr ks::Color kPanel{0.1f, 0.12f, 0.16f, 0.88f};
inline constexpr ks::Color kAccent{0.96f, 0.55f, 0.16f, 1.0f};
inline constexpr ks::Color kCool{0.22f, 0.55f, 0.84f, 1.0f};
inline constexpr ks::Color kCalm{0.28f, 0.32f, 0.4f, 1.0f};
inline constexpr ks::Color kInk{0.95f, 0.96f, 0.98f, 1.0f};
inline constexpr ks::Color kMuted{0.68f, 0.72f, 0.8f, 1.0f};

/// An overlay canvas (1920 x 1080 reference) with a safe-area root; returns the root.
ks::Transform& MakeCanvas(ks::World& w, const std::string& name, int order);
/// A panel with a title at its top.
ks::GameObject& Panel(ks::World& w, ks::Transform& parent, const std::string& name, ks::Vector2 anchor,
                      ks::Vector2 pivot, ks::Vector2 at, ks::Vector2 size, const std::string& title);
/// A label filling its parent.
ks::Text& Label(ks::World& w, ks::Transform& parent, const std::string& name, const std::string& text,
                int size, ks::TextAnchor alignment, ks::Color color);
/// A button of the panel's width at height `y` from the top of its parent.
ks::Button& PanelButton(ks::World& w, ks::Transform& parent, const std::string& name, const std::string& text,
                        float y, ks::Color color, float width = 420.0f);

}  // namespace kickstand::advert_ui
