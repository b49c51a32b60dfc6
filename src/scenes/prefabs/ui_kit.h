#pragma once
// The interface kit the menu and the pause panel are built with: canvases, panels, labels, buttons,
// button bindings to named operations (with the click sound), and the English/Spanish text pairs made
// from data/menus/texts.json.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/world.h"
#include "engine/render/text_layout.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "menus/click_sound.h"

namespace kickstand::ui {

/// The menus' palette: dark glass panels, a warm accent, calm light text.
inline constexpr ks::Color kPanel{0.07f, 0.08f, 0.12f, 0.86f};
inline constexpr ks::Color kButton{0.18f, 0.21f, 0.29f, 0.96f};
inline constexpr ks::Color kAccent{0.96f, 0.52f, 0.12f, 1.0f};
inline constexpr ks::Color kDanger{0.78f, 0.20f, 0.16f, 1.0f};
inline constexpr ks::Color kInk{0.95f, 0.96f, 0.98f, 1.0f};
inline constexpr ks::Color kMuted{0.68f, 0.72f, 0.80f, 1.0f};

/// A screen-space canvas drawn over the 3D view; higher orders draw on top.
ks::GameObject& MakeCanvas(ks::World& world, const std::string& name, int sortingOrder);
/// A coloured panel; `size` zero stretches it over its parent.
ks::GameObject& MakePanel(ks::World& world, ks::Transform& parent, const std::string& name,
                          ks::Vector2 position, ks::Vector2 size, ks::Color color = kPanel);
/// A label filling its parent.
ks::Text& MakeLabel(ks::World& world, ks::Transform& parent, const std::string& name, const std::string& text,
                    int fontSize, ks::TextAnchor alignment = ks::TextAnchor::MiddleCenter,
                    ks::Color color = kInk);
/// A label placed in its parent.
ks::Text& MakeLabelAt(ks::World& world, ks::Transform& parent, const std::string& name,
                      const std::string& text, int fontSize, ks::Vector2 position, ks::Vector2 size,
                      ks::TextAnchor alignment = ks::TextAnchor::MiddleCenter, ks::Color color = kInk);
/// A button of one colour, centred at `position` in its parent; no label (add one or a text pair).
ks::Button& MakeButton(ks::World& world, ks::Transform& parent, const std::string& name, ks::Vector2 position,
                       ks::Vector2 size, ks::Color color = kButton);

/// Calls the named operation of `target` when the button is clicked (a missing target is logged).
void Bind(ks::Button& button, ks::Behaviour& target, std::string operation, std::string argument = {});
/// Sets or clears an object's active flag when the button is clicked.
void BindShow(ks::Button& button, ks::GameObject& object, bool active);

/// The English and Spanish text of a key of data/menus/texts.json; the key itself (logged) when absent.
struct MenuText {
    std::string en;
    std::string es;
};
const MenuText& TextFor(std::string_view key);

/// Two labels, English and Spanish, one of which the language switch keeps shown.
struct TextPair {
    ks::Handle<ks::GameObject> english;
    ks::Handle<ks::GameObject> spanish;
};
/// The pair of a texts.json key, each label filling `parent`.
TextPair MakeTextPair(ks::World& world, ks::Transform& parent, std::string_view key, int fontSize,
                      ks::TextAnchor alignment = ks::TextAnchor::MiddleCenter, ks::Color color = kInk);

/// Pairs collected while a scene is built, handed to a language switch afterwards.
class TextPairs {
public:
    void Add(const TextPair& pair) { pairs_.push_back(pair); }
    const std::vector<TextPair>& pairs() const { return pairs_; }

private:
    std::vector<TextPair> pairs_;
};

/// The click every button plays, and the source it plays on.
struct Clicks {
    ks::Handle<ClickSound> sound;
};
/// Makes the click source under `parent` (the scene's sound object, so sound off silences it too).
Clicks MakeClicks(ks::World& world, ks::Transform& parent);
/// Binds the click to every button under `root`, shown or hidden.
void BindClickToButtons(ks::GameObject& root, const Clicks& clicks);

}  // namespace kickstand::ui

namespace kickstand::ui {

/// A button with an English/Spanish label from texts.json; the pair joins `pairs`.
ks::Button& MakeTextButton(ks::World& world, ks::Transform& parent, const std::string& name,
                           std::string_view key, ks::Vector2 position, ks::Vector2 size, TextPairs& pairs,
                           ks::Color color = kButton, int fontSize = 40);
/// A text pair placed in `parent` (its own rectangle), joined to `pairs`.
TextPair MakeTextPairAt(ks::World& world, ks::Transform& parent, std::string_view key, int fontSize,
                        ks::Vector2 position, ks::Vector2 size, TextPairs& pairs,
                        ks::TextAnchor alignment = ks::TextAnchor::MiddleCenter, ks::Color color = kInk);
/// A padlock drawn from primitives, centred at `position` in its parent.
ks::GameObject& MakePadlock(ks::World& world, ks::Transform& parent, const std::string& name,
                            ks::Vector2 position, float size);
/// The frame the keyboard and pad focus shows around a button.
ks::GameObject& MakeFocusFrame(ks::World& world, ks::Transform& parent);

}  // namespace kickstand::ui
