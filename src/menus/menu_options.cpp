/*
 * Carries out the options panel's button presses. Awake registers the operations under the names
 * buttons send and applies the saved volume. Window size, volume and touch choices go to
 * SavedPrefs, and Refresh then rebuilds the labels from what is stored, so a handler must store
 * its value before calling it. Remapping a key spans several frames: RemapKey marks a row as
 * listening, and Update waits for the key and edits a copy of the active bindings.
 */
#include "menus/menu_options.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/input/input_settings.h"
#include "engine/input/input_state.h"
#include "engine/render/screen.h"
#include "progress/pref_keys.h"
#include "progress/saved_prefs.h"

namespace kickstand {

namespace {

struct WindowSize {
    int width, height;
};
constexpr WindowSize kWindowSizes[] = {{1280, 720}, {1600, 900}, {1920, 1080}};

// Names only the first key of the side, the same one RebindAxisKey replaces, so the label shows
// the key a remap will change. An unknown axis or an empty side gives "-".
std::string KeyList(const ks::InputBindings& b, std::string_view axis, bool positive) {
    const ks::AxisBinding* a = b.FindAxis(axis);
    if (!a) return "-";
    const std::vector<ks::Key>& keys = positive ? a->positive : a->negative;
    return keys.empty() ? std::string("-") : std::string(keys.front().name());
}

}  // namespace

// With nothing saved the gain is 1, full volume.
void ApplyPlayerVolume() {
    ks::AudioListener::SetPlayerGain(SavedPrefs::GetFloat(kVolumeMasterKey, 1.0f));
}

// Update takes either key as a cancel while listening, so neither gets into the bindings from
// there.
bool IsReservedKey(ks::Key key) {
    return key == ks::Key::Named("Escape") || key == ks::Key::Named("F11");
}

// The key is erased from both sides first, so it cannot drive both directions of one axis. With
// {W, Up} on the side, a new key T gives {T, Up}. If T was the only key of the opposite side, that
// side is left empty and its label reads "-".
bool RebindAxisKey(ks::InputBindings& bindings, std::string_view axis, bool positive, ks::Key key) {
    auto it = std::find_if(bindings.axes.begin(), bindings.axes.end(),
                           [&](const ks::AxisBinding& a) { return a.name == axis; });
    if (it == bindings.axes.end()) return false;
    std::erase(it->positive, key);
    std::erase(it->negative, key);
    std::vector<ks::Key>& side = positive ? it->positive : it->negative;
    // The erase above may have emptied the list, and front() on an empty vector is undefined.
    if (side.empty()) {
        side.push_back(key);
    } else {
        side.front() = key;
    }
    return true;
}

void MenuOptions::Awake() {
    RegisterOperation("ToggleFullScreen", &MenuOptions::ToggleFullScreen);
    RegisterOperation("NextWindowSize", &MenuOptions::NextWindowSize);
    RegisterOperation("VolumeUp", &MenuOptions::VolumeUp);
    RegisterOperation("VolumeDown", &MenuOptions::VolumeDown);
    RegisterOperation("ToggleTouchControls", &MenuOptions::ToggleTouchControls);
    RegisterOperation("RemapKey", &MenuOptions::RemapKey);
    ApplyPlayerVolume();
    Refresh();
}

void MenuOptions::ToggleFullScreen(const std::string& /*ignored*/) {
    ks::Screen::SetFullScreen(!ks::Screen::fullScreen());
    Refresh();
}

// Steps through kWindowSizes by the saved width alone: 1920 is index 2, and (2 + 1) % 3 wraps to
// 1280. A width not in the table, or none saved, picks the first entry. Only the preferences
// change here, not the open window.
void MenuOptions::NextWindowSize(const std::string& /*ignored*/) {
    const int width = SavedPrefs::GetInt(kWindowWidthKey, 0);
    std::size_t next = 0;
    for (std::size_t i = 0; i < std::size(kWindowSizes); ++i)
        if (kWindowSizes[i].width == width) next = (i + 1) % std::size(kWindowSizes);
    SavedPrefs::SetInt(kWindowWidthKey, kWindowSizes[next].width);
    SavedPrefs::SetInt(kWindowHeightKey, kWindowSizes[next].height);
    SavedPrefs::Save();
    Refresh();
}

// Rounds to a step and then clamps, so a press at full volume (1.0 + 0.1) stores 1.0 again, and an
// off-step 0.73 raised once is 8.3 steps, stored as 0.8.
void MenuOptions::SetVolume(float volume) {
    // Whole steps, so ten presses always reach the ends exactly.
    volume = std::clamp(std::round(volume / kVolumeStep) * kVolumeStep, 0.0f, 1.0f);
    SavedPrefs::SetFloat(kVolumeMasterKey, volume);
    SavedPrefs::Save();
    ks::AudioListener::SetPlayerGain(volume);
    Refresh();
}

void MenuOptions::VolumeUp(const std::string& /*ignored*/) {
    SetVolume(SavedPrefs::GetFloat(kVolumeMasterKey, 1.0f) + kVolumeStep);
}

void MenuOptions::VolumeDown(const std::string& /*ignored*/) {
    SetVolume(SavedPrefs::GetFloat(kVolumeMasterKey, 1.0f) - kVolumeStep);
}

void MenuOptions::ToggleTouchControls(const std::string& /*ignored*/) {
    // Any saved value other than 1 counts as off, so toggling it gives 1.
    SavedPrefs::SetInt(keys::kTouchControls, SavedPrefs::GetInt(keys::kTouchControls, 0) == 1 ? 0 : 1);
    SavedPrefs::Save();
    Refresh();
}

void MenuOptions::RemapKey(const std::string& index) {
    // An empty argument becomes -1 because atoi would turn it into 0, a valid row.
    const int i = index.empty() ? -1 : std::atoi(index.c_str());
    if (i < 0 || i >= static_cast<int>(kRidingKeys.size())) {
        ks::Log::Warning("MenuOptions.RemapKey: no riding key " + index);
        return;
    }
    listening = i;
    armed_ = false;  // the key that pressed this button is not the new key
    Refresh();
}

void MenuOptions::Update() {
    if (listening < 0) return;
    // The first Update after RemapKey only arms, so key reading starts one Update later.
    if (!armed_) {
        armed_ = true;
        return;
    }
    ks::InputState* input = ks::Input::Active();
    if (!input) return;
    // The lowest id wins when several keys go down in one frame, because the first one handled
    // returns.
    for (std::uint16_t id = 1; id <= ks::kKeyCount; ++id) {
        const ks::Key key{id};
        if (!ks::Input::GetKeyDown(key)) continue;
        if (IsReservedKey(key)) {
            listening = -1;  // the back key cancels
            Refresh();
            return;
        }
        const RidingKey& r = kRidingKeys[static_cast<std::size_t>(listening)];
        // The bindings are copied, changed and set back as a whole; if the axis is absent, nothing
        // is set or saved. With an empty inputFile the change is not written to disk.
        ks::InputBindings bindings = input->bindings();
        if (RebindAxisKey(bindings, r.axis, r.positive, key)) {
            input->SetBindings(bindings);
            if (!inputFile.empty()) ks::SaveInputSettings(inputFile, bindings);
        }
        // Cleared before Refresh, or the row would go on showing "...".
        listening = -1;
        Refresh();
        return;
    }
}

void MenuOptions::Refresh() {
    if (fullScreenValue) fullScreenValue->text = ks::Screen::fullScreen() ? "ON" : "OFF";
    if (windowSizeValue) {
        const int w = SavedPrefs::GetInt(kWindowWidthKey, 0), h = SavedPrefs::GetInt(kWindowHeightKey, 0);
        windowSizeValue->text = w > 0 && h > 0 ? std::to_string(w) + " x " + std::to_string(h) : "1280 x 720";
    }
    if (volumeValue) {
        const int percent =
            static_cast<int>(std::lround(SavedPrefs::GetFloat(kVolumeMasterKey, 1.0f) * 100.0f));
        volumeValue->text = std::to_string(percent) + " %";
    }
    if (touchValue) touchValue->text = SavedPrefs::GetInt(keys::kTouchControls, 0) == 1 ? "ON" : "OFF";
    const ks::InputState* input = ks::Input::Active();
    for (std::size_t i = 0; i < kRidingKeys.size(); ++i) {
        if (!keyValues[i]) continue;
        if (static_cast<int>(i) == listening) {
            keyValues[i]->text = "...";
        } else {
            keyValues[i]->text =
                input ? KeyList(input->bindings(), kRidingKeys[i].axis, kRidingKeys[i].positive) : "-";
        }
    }
}

}  // namespace kickstand
