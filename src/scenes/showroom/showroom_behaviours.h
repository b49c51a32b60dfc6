#pragma once
// The Showroom's moving parts: a turntable and the on-screen gauge and labels.

#include <memory>

#include "engine/core/behaviour.h"
#include "engine/core/rect.h"
#include "engine/render/texture2d.h"

namespace ks {

/// Turns its object about the world's up axis.
class Turntable final : public Behaviour {
public:
    std::string_view typeName() const override { return "Turntable"; }
    /// Degrees per second (positive = clockwise seen from above).
    float speed = 20.0f;
    void Update() override;
};

/// The overlay: a title in three languages and a speed gauge whose needle sweeps its scale.
class ShowroomOverlay final : public Behaviour {
public:
    std::string_view typeName() const override { return "ShowroomOverlay"; }
    bool showLabels = true;
    /// Gauge reading, 0 .. maxValue (km/h).
    float value = 60.0f;
    float maxValue = 200.0f;
    /// When true the needle sweeps back and forth on its own.
    bool animate = true;
    /// Gauge placement: the dial's rectangle in GUI pixels (top-left origin).
    Rect DialRect() const;
    /// The needle's angle in degrees clockwise from straight up.
    float NeedleAngle() const;
    /// Where the title's first line is drawn.
    Rect TitleRect() const;

    void Awake() override;
    void Update() override;
    void OnGUI() override;

private:
    std::shared_ptr<Texture2D> dial_;
    std::shared_ptr<Texture2D> needle_;
    std::shared_ptr<Texture2D> panel_;
};

}  // namespace ks
