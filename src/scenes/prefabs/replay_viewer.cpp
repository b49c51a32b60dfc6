/*
 * Replays a recorded run on a separate bike while game time stands still. Having a run stored is
 * what open means: Open stores it along with the state it changes, and Close drops it and puts
 * things back. In between, Update reads the controls, moves a fractional tick and poses the bike,
 * and LateUpdate then aims the camera at the result. Playing, scrubbing and the timeline all move
 * the tick through Seek, which keeps it inside the run.
 */
#include "scenes/prefabs/replay_viewer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/number_format.h"
#include "engine/core/time.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/input_capture.h"
#include "engine/input/input_state.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "scenes/prefabs/ui_kit.h"

namespace kickstand {

namespace {

// Scrubbing with the arrow keys: seconds of run per second held.
constexpr float kScrubRate = 4.0f;

ks::Key K(const char* name) {
    return ks::Key::Named(name);
}

}  // namespace

void ReplayViewer::Open(const RunRecord& run, ks::Handle<ks::Camera> camera,
                        std::vector<ks::Handle<ks::Behaviour>> quiet,
                        std::vector<ks::Handle<ks::GameObject>> hidden, std::function<void()> onClose) {
    // A run without poses leaves everything as it was, and onClose is not called. The rest of the
    // class relies on at least one pose.
    if (run.poses.empty()) return;
    // A copy, so the caller's record may change or go away while the viewer shows it.
    run_ = run;
    camera_ = camera;
    movers_ = std::move(quiet);
    hidden_.clear();
    for (ks::Handle<ks::GameObject>& o : hidden) {
        if (!o) continue;
        ks::Handle<ks::CanvasGroup> group = o->GetComponent<ks::CanvasGroup>();
        // An object without a canvas group gets one, which stays on it after closing.
        if (!group) group = &o->AddComponent<ks::CanvasGroup>();
        // The old values are noted before they are overwritten, so a half-faded object returns
        // half faded.
        hidden_.push_back({group, group->alpha, group->blocksRaycasts});
        group->alpha = 0.0f;
        group->blocksRaycasts = false;
    }
    onClose_ = std::move(onClose);
    for (ks::Handle<ks::Behaviour>& m : movers_)
        if (m) m->SetEnabled(false);
    // Saved before it is zeroed: a ride that was already stopped at 0 goes back to 0, not to 1.
    savedTimeScale_ = ks::Time::timeScale();
    ks::Time::SetTimeScale(0.0f);
    // The capture is taken in this object's name, and Close ends it with the same object.
    ks::InputCapture::Begin(gameObject());
    tick_ = 0.0;
    speed_ = 1.0f;
    paused_ = false;
    orbit_ = false;
    yaw_ = 0.0f;
    // Starts the drag measure at the present pointer position, so the first drag does not jump.
    if (const ks::InputState* input = ks::Input::Active()) lastMouse_ = input->mousePosition();
    if (bike.root) bike.root->SetActive(true);
    if (canvas) canvas->SetActive(true);
    // Poses the bike at tick 0 straight away, without waiting for the next Update.
    ShowPose();
}

void ReplayViewer::Close() {
    if (!run_) return;
    // Dropped first, so a further call to Close, even from onClose, returns at once.
    run_.reset();
    for (ks::Handle<ks::Behaviour>& m : movers_)
        if (m) m->SetEnabled(true);
    movers_.clear();
    for (Faded& f : hidden_)
        if (f.group) f.group->alpha = f.alpha, f.group->blocksRaycasts = f.blocksRaycasts;
    hidden_.clear();
    ks::Time::SetTimeScale(savedTimeScale_);
    ks::InputCapture::End(gameObject());
    if (bike.root) bike.root->SetActive(false);
    if (canvas) canvas->SetActive(false);
    // Last of all, when time, input and the HUD are back. The callback is taken out of the member
    // before it runs, so it can call Open with a new one without losing it.
    if (onClose_) std::exchange(onClose_, {})();
}

void ReplayViewer::Seek(double tick) {
    if (!run_) return;
    // With 100 poses the tick stays between 0 and 99.
    tick_ = std::clamp(tick, 0.0, static_cast<double>(run_->poses.size() - 1));
}

void ReplayViewer::Update() {
    if (!run_) return;
    // Unscaled, because the time scale is 0 while the viewer is open.
    const float dt = ks::Time::unscaledDeltaTime();
    ReadControls(dt);
    // Escape closes the viewer inside ReadControls, and the run is then gone.
    if (!run_) return;
    if (!paused_) {
        // Seconds become ticks: with a 0.02 s step, a 0.01 s frame at 4x moves on by 2 ticks.
        Seek(tick_ + dt / run_->header.physicsStep * speed_);
        // At the end it pauses itself. Space alone does not restart it from there; the tick has to
        // be moved back first.
        if (tick_ >= static_cast<double>(run_->poses.size() - 1)) paused_ = true;
    }
    ShowPose();
}

// Placed after Update has posed the bike, so the camera follows this frame's position and not the
// last one's.
void ReplayViewer::LateUpdate() {
    if (run_) PlaceCamera();
}

void ReplayViewer::ReadControls(float dt) {
    const ks::InputState* input = ks::Input::Active();
    if (!input) return;
    if (input->GetKeyDown(K("Escape"))) {
        Close();
        return;
    }
    if (input->GetKeyDown(K("Space"))) paused_ = !paused_;
    if (input->GetKeyDown(K("1"))) speed_ = kViewerSpeeds[0];
    if (input->GetKeyDown(K("2"))) speed_ = kViewerSpeeds[1];
    if (input->GetKeyDown(K("3"))) speed_ = kViewerSpeeds[2];
    if (input->GetKeyDown(K("C"))) orbit_ = !orbit_;
    // With a 0.02 s step, a 0.01 s frame moves 2 ticks. Scrubbing adds to playback, so holding
    // Left at 4x cancels it out and the picture stands still.
    const double scrub = kScrubRate * dt / run_->header.physicsStep;
    if (input->GetKey(K("Right"))) Seek(tick_ + scrub);
    if (input->GetKey(K("Left"))) Seek(tick_ - scrub);
    const ks::Vector2 mouse = input->mousePosition();
    // The size checks guard the two divisions. The test is for a held button, so a click and a
    // drag are handled alike.
    if (input->GetMouseButton(0) && ks::Screen::width() > 0 && ks::Screen::height() > 0) {
        const float x = mouse.x / static_cast<float>(ks::Screen::width());
        const float y = mouse.y / static_cast<float>(ks::Screen::height());
        // Reaches a little past both ends of the bar, and the clamp below turns that margin into
        // the first or last tick, which makes the ends easy to hit.
        if (y <= timelineTop && x >= timelineLeft - 0.02f && x <= timelineRight + 0.02f) {
            const float f = std::clamp((x - timelineLeft) / (timelineRight - timelineLeft), 0.0f, 1.0f);
            // With the default ends, x = 0.5 gives f = 0.5, which is tick 50 in a run of 101
            // poses.
            Seek(f * static_cast<double>(run_->poses.size() - 1));
        } else if (orbit_) {
            // Degrees: 100 pixels of drag turn the camera by 30.
            yaw_ += (mouse.x - lastMouse_.x) * 0.3f;
        }
    }
    // Kept up to date without a button held too, so a drag starts from where the pointer is.
    lastMouse_ = mouse;
}

void ReplayViewer::ShowPose() {
    const std::size_t last = run_->poses.size() - 1;
    // Tick 12.25 blends a quarter of the way from pose 12 to pose 13. On the last tick both poses
    // are the same one.
    const std::size_t a = std::min(static_cast<std::size_t>(tick_), last);
    const std::size_t b = std::min(a + 1, last);
    const float f = static_cast<float>(tick_ - static_cast<double>(a));
    const PoseSample& pa = run_->poses[a];
    const PoseSample& pb = run_->poses[b];
    if (ks::GameObject* root = bike.root.get()) {
        ks::Transform& t = root->transform();
        t.SetPositionAndRotation(
            ks::Vector3::Lerp(PositionAt(pa, kRootPosition), PositionAt(pb, kRootPosition), f),
            ks::Quaternion::Slerp(RotationAt(pa, kRootAngles), RotationAt(pb, kRootAngles), f));
        // Wheel poses are stored relative to the bike, so the root must be placed before they are
        // turned into world positions. The angles sit three values after the position.
        const auto place = [&](ks::GameObject* wheel, int first) {
            if (!wheel) return;
            wheel->transform().SetPositionAndRotation(
                t.TransformPoint(ks::Vector3::Lerp(PositionAt(pa, first), PositionAt(pb, first), f)),
                t.rotation() *
                    ks::Quaternion::Slerp(RotationAt(pa, first + 3), RotationAt(pb, first + 3), f));
        };
        place(bike.frontWheel.get(), kFrontWheelPosition);
        place(bike.rearWheel.get(), kRearWheelPosition);
    }
    const float step = run_->header.physicsStep;
    // The rider takes a whole tick, so he gets the nearer of the two poses and is not blended.
    if (GhostBikeRider* rider = bike.rider.get()) rider->Pose(*run_, f < 0.5f ? a : b);
    // Metres per tick become km/h: 0.4 m in a 0.02 s step is 20 m/s, or 72 km/h. On the last tick
    // there is no next pose and it reads 0.
    const float speedKmh =
        ks::Vector3::Distance(PositionAt(pa, kRootPosition), PositionAt(pb, kRootPosition)) / step * 3.6f *
        (a == b ? 0.0f : 1.0f);
    if (status)
        status->text = std::string(paused_ ? "Paused" : "Replay") + "   " +
                       (speed_ < 1.0f   ? "0.25x"
                        : speed_ > 1.0f ? "4x"
                                        : "1x") +
                       "   " + ks::FormatF(static_cast<float>(tick_) * step) + " / " +
                       ks::FormatF(static_cast<float>(last) * step) + " s   " + ks::FormatF0(speedKmh) +
                       " km/h   " + (orbit_ ? "orbit" : "chase");
    // A run of one pose has last = 0, and the bar stays empty instead of dividing by zero.
    if (timelineFill)
        timelineFill->fillAmount = last ? static_cast<float>(tick_ / static_cast<double>(last)) : 0.0f;
}

void ReplayViewer::PlaceCamera() {
    ks::Camera* camera = camera_.get();
    ks::GameObject* root = bike.root.get();
    if (!camera || !root) return;
    const ks::Transform& t = root->transform();
    const ks::Vector3 at = t.position() + ks::Vector3{0.0f, 0.8f, 0.0f};
    ks::Vector3 from;
    if (orbit_) {
        const float r = yaw_ * 3.14159265f / 180.0f;
        // Circles 7 m out and 2.4 m up from the point looked at, measured on the world's axes, so
        // the view does not swing when the bike turns.
        from = at + ks::Vector3{std::sin(r) * 7.0f, 2.4f, std::cos(r) * 7.0f};
    } else {
        ks::Vector3 forward = t.rotation() * ks::Vector3{0.0f, 0.0f, 1.0f};
        // Flattened, so a wheelie or a jump does not push the chase camera up or down.
        forward.y = 0.0f;
        // A bike pointing straight up or down leaves almost no level direction, so world +z stands
        // in.
        forward = forward.sqrMagnitude() > 1e-4f ? forward.normalized() : ks::Vector3{0.0f, 0.0f, 1.0f};
        from = at - forward * 6.0f + ks::Vector3{0.0f, 1.6f, 0.0f};
    }
    camera->transform().SetPosition(from);
    camera->transform().LookAt(at);
}

// The viewer sits on an object apart from its canvas, so it can switch the canvas off without
// switching itself off.
ReplayViewer& BuildReplayViewer(ks::World& world) {
    ks::GameObject& o = world.CreateObject(kReplayViewerName);
    ReplayViewer& viewer = o.AddComponent<ReplayViewer>();
    viewer.bike = BuildGhostBike(world, {}, "ReplayBike", 1.0f);

    ks::GameObject& canvas = world.CreateObject("ReplayViewerCanvas");
    canvas.AddComponent<ks::Canvas>().sortingOrder = 8;
    canvas.AddComponent<ks::RectTransform>();
    ks::Transform& c = canvas.transform();
    ks::GameObject& plate = world.CreateObject("Timeline", &c);
    ks::RectTransform& bar = plate.AddComponent<ks::RectTransform>();
    // The bar uses the same fractions as the pointer test in ReadControls, so what is drawn
    // matches what can be clicked. They are read here once; changing them later moves the click
    // area but not the bar.
    bar.anchorMin = {viewer.timelineLeft, 0.0f};
    bar.anchorMax = {viewer.timelineRight, 0.0f};
    bar.pivot = {0.5f, 0.0f};
    bar.anchoredPosition = {0.0f, 40.0f};
    bar.sizeDelta = {0.0f, 28.0f};
    plate.AddComponent<ks::Image>().color = ks::Color(0.1f, 0.12f, 0.16f, 0.85f);
    ks::GameObject& fill = world.CreateObject("Played", &plate.transform());
    ks::RectTransform& f = fill.AddComponent<ks::RectTransform>();
    // Stretched over the whole bar; the played part shows through fillAmount, not through the
    // width.
    f.anchorMin = {0.0f, 0.0f};
    f.anchorMax = {1.0f, 1.0f};
    f.sizeDelta = {0.0f, 0.0f};
    ks::Image& played = fill.AddComponent<ks::Image>();
    played.type = ks::ImageType::Filled;
    played.color = ui::kAccent;
    viewer.timelineFill = &played;
    ks::GameObject& statusPlate = world.CreateObject("StatusPlate", &c);
    ks::Place(statusPlate, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 80.0f}, {1100.0f, 72.0f});
    statusPlate.AddComponent<ks::Image>().color = ui::kPanel;
    ks::GameObject& statusObject = world.CreateObject("Status", &c);
    ks::Place(statusObject, {0.5f, 0.0f}, {0.5f, 0.0f}, {0.0f, 84.0f}, {1500.0f, 64.0f});
    ks::Text& status = statusObject.AddComponent<ks::Text>();
    status.fontSize = 44;
    status.alignment = ks::TextAnchor::MiddleCenter;
    status.color = ui::kInk;
    viewer.status = &status;
    ks::GameObject& keysPlate = world.CreateObject("KeysPlate", &c);
    ks::Place(keysPlate, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -24.0f}, {1560.0f, 68.0f});
    keysPlate.AddComponent<ks::Image>().color = ui::kPanel;
    ks::GameObject& helpObject = world.CreateObject("Keys", &c);
    ks::Place(helpObject, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -30.0f}, {1700.0f, 56.0f});
    ks::Text& help = helpObject.AddComponent<ks::Text>();
    help.fontSize = 30;
    help.alignment = ks::TextAnchor::MiddleCenter;
    help.color = ui::kInk;
    help.text =
        "Space pause   1 / 2 / 3: 0.25x / 1x / 4x   Left / Right: scrub   C: chase / orbit   Esc: back";
    viewer.canvas = &canvas;
    // Hidden until Open switches it on.
    canvas.SetActive(false);
    return viewer;
}

}  // namespace kickstand
