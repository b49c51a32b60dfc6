#pragma once
// The back key in the menu: a press shows the main panel and opens a 1.5 s window; holding it past
// 0.2 s, or pressing again within the window, opens the exit panel, whose confirm button quits.
// In the garage view a press also takes the menu back to the main view.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "menus/magic_menu.h"

namespace kickstand {

class BackAndroid final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "BackAndroid"; }

    /// Panel1 is the main panel; Panel2 ... Panel6 close on the back key.
    ks::Handle<ks::GameObject> Panel1, Panel2, Panel3, Panel4, Panel5, Panel6;
    /// The exit panel.
    ks::Handle<ks::GameObject> PanelSalir;
    /// The menu whose garage view the back key leaves; may be empty.
    ks::Handle<MagicMenu> menu;
    /// 1 while the back-key time is counted.
    int32_t StartInt = 0;
    /// Seconds counted since the first press.
    float floatStart = 0.0f;

    static constexpr float kExitHold = 0.2f;
    static constexpr float kWindow = 1.5f;

    /// Exit panel's confirm button: quits, then logs "AppCerrada". The argument is ignored.
    void ExitApp(const std::string& ignored);
    /// Exit panel's cancel button. The argument is ignored.
    void CerrarPanelSalir(const std::string& ignored);

    void Awake() override;
    void Update() override;
};

}  // namespace kickstand
