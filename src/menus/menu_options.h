#pragma once
// The options panel: full screen, the windowed size, the player's master volume, the touch controls,
// and the riding keys (throttle, brake, steer left and right), remapped by pressing the new key and
// saved to the player's input.json.

#include <array>
#include <filesystem>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/input/input_bindings.h"
#include "engine/ui/text.h"

namespace kickstand {

/// The player's gain on every sound (float 0..1, 1).
inline constexpr std::string_view kVolumeMasterKey = "volume_master";
/// Windowed size for the next start (ints, screen coordinates), as the window remembers it.
inline constexpr std::string_view kWindowWidthKey = "window_width";
inline constexpr std::string_view kWindowHeightKey = "window_height";

/// Reads the player's gain and hands it to the audio; scenes call it at creation.
void ApplyPlayerVolume();

/// One riding action on an axis side.
struct RidingKey {
    const char* action;  ///< texts.json key of its name
    const char* axis;
    bool positive;
};
inline constexpr std::array<RidingKey, 4> kRidingKeys{{
    {"key_throttle", "Vertical", true},
    {"key_brake", "Vertical", false},
    {"key_left", "Horizontal", false},
    {"key_right", "Horizontal", true},
}};

/// Replaces the first key of an axis side by `key` (the key leaves the axis' other lists); false when
/// the axis is absent.
bool RebindAxisKey(ks::InputBindings& bindings, std::string_view axis, bool positive, ks::Key key);
/// Escape (the back key) and F11 (full screen) cannot drive the bike.
bool IsReservedKey(ks::Key key);

class MenuOptions final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "MenuOptions"; }

    ks::Handle<ks::Text> fullScreenValue, windowSizeValue, volumeValue, touchValue;
    /// One label per riding key, in the order of kRidingKeys.
    std::array<ks::Handle<ks::Text>, kRidingKeys.size()> keyValues;
    /// Where the bindings are saved (the data folder's input.json).
    std::filesystem::path inputFile;
    /// The riding key waiting for its new key, or -1.
    int listening = -1;

    static constexpr float kVolumeStep = 0.1f;

    /// Button operations; RemapKey's argument is the riding key's index, the others' is ignored.
    void ToggleFullScreen(const std::string& ignored);
    void NextWindowSize(const std::string& ignored);
    void VolumeUp(const std::string& ignored);
    void VolumeDown(const std::string& ignored);
    void ToggleTouchControls(const std::string& ignored);
    void RemapKey(const std::string& index);

    void Awake() override;
    void Update() override;

private:
    void SetVolume(float volume);
    void Refresh();
    bool armed_ = false;
};

}  // namespace kickstand
