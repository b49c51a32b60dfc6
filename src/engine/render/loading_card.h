#pragma once
// What the player sees while the start scene is built: the window in the dark every scene fades in
// from, the game's title in the middle in the interface's letters. Cheap to draw, so it shows as
// soon as the window is open.

#include <string>
#include <string_view>

namespace ks {

class Renderer;

/// The card's title as drawn: its letters in capitals, as the menu shows it.
std::string TitleOnCard(std::string_view title);

/// Draws the card and shows it in the renderer's window.
void ShowLoadingCard(Renderer& renderer, std::string_view title);

}  // namespace ks
