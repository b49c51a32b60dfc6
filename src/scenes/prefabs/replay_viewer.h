#pragma once
// The replay viewer: plays a recorded run's pose track on a bike of its own (no physics) while the ride
// behind it stands paused (time scale 0). Space pauses, 1 / 2 / 3 play at 0.25x / 1x / 4x, Left and
// Right scrub, a click or drag on the timeline jumps there, C swaps the chase camera for an orbit
// camera (drag to turn round the bike), Escape goes back. It holds the input capture while open, so
// the ride and its pause key hear nothing of it.

#include <functional>
#include <optional>

#include "engine/core/behaviour.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "replay/run_record.h"
#include "scenes/prefabs/ghost_bike.h"

namespace ks {
class World;
}  // namespace ks

namespace kickstand {

inline constexpr const char* kReplayViewerName = "ReplayViewer";
inline constexpr float kViewerSpeeds[] = {0.25f, 1.0f, 4.0f};

class ReplayViewer final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "ReplayViewer"; }

    GhostBike bike;
    ks::Handle<ks::GameObject> canvas;
    ks::Handle<ks::Text> status;
    ks::Handle<ks::Image> timelineFill;
    /// The timeline's ends as fractions of the screen's width, and its top as a fraction of its height.
    float timelineLeft = 0.1f, timelineRight = 0.9f, timelineTop = 0.12f;

    /// Shows this run from its first tick through `camera`; `onClose` runs when the viewer closes.
    /// `quiet` (what moves the camera, the dials) is switched off and `hidden` (the ride's HUD) made
    /// invisible and deaf to pointers (through a canvas group, so what keeps it shown can go on) while
    /// it shows.
    void Open(const RunRecord& run, ks::Handle<ks::Camera> camera,
              std::vector<ks::Handle<ks::Behaviour>> quiet,
              std::vector<ks::Handle<ks::GameObject>> hidden = {}, std::function<void()> onClose = {});
    void Close();
    bool open() const { return run_.has_value(); }

    /// The tick shown (fractional between two ticks).
    double tick() const { return tick_; }
    bool paused() const { return paused_; }
    float speed() const { return speed_; }
    bool orbiting() const { return orbit_; }
    void SetPaused(bool paused) { paused_ = paused; }
    void SetSpeed(float speed) { speed_ = speed; }
    void Seek(double tick);
    void SetOrbit(bool orbit) { orbit_ = orbit; }

    void Update() override;
    void LateUpdate() override;

private:
    void ReadControls(float dt);
    void ShowPose();
    void PlaceCamera();

    std::optional<RunRecord> run_;
    ks::Handle<ks::Camera> camera_;
    std::vector<ks::Handle<ks::Behaviour>> movers_;
    struct Faded {
        ks::Handle<ks::CanvasGroup> group;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
    };
    std::vector<Faded> hidden_;
    std::function<void()> onClose_;
    float savedTimeScale_ = 1.0f;
    double tick_ = 0.0;
    float speed_ = 1.0f;
    bool paused_ = false;
    bool orbit_ = false;
    float yaw_ = 0.0f;
    ks::Vector2 lastMouse_;
};

/// The viewer with its bike and rider and its own canvas, closed.
ReplayViewer& BuildReplayViewer(ks::World& world);

}  // namespace kickstand
