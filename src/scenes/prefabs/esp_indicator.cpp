#include "scenes/prefabs/esp_indicator.h"

#include "engine/gui/gui.h"

namespace kickstand {

void EspIndicator::OnGUI() {
    // Sized by the screen, like the dials, so it reads the same on a phone and a desktop.
    const float h = ks::GUI::screenHeight();
    ks::GUIStyle style;
    style.fontSize = static_cast<int>(h * 0.045f);
    style.textColor = color;
    style.shadowColor = ks::Color(0, 0, 0, 0.6f);
    ks::GUI::Label(ks::Rect(h * 0.04f, h * 0.04f, h * 0.6f, h * 0.08f), text, style);
}

}  // namespace kickstand
