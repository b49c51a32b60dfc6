#pragma once
// Dynamic render scale: when frames stay over budget for a while, the 3D scene is drawn at a lower
// share of the window's pixels (and stretched to fit); once they run comfortably under budget again
// the scale climbs back. Steps are coarse and slow so the picture does not pump.

namespace ks {

class DynamicRenderScale {
public:
    struct Settings {
        /// The frame's budget (ms): 60 frames a second.
        double budgetMs = 1000.0 / 60.0;
        float minScale = 0.6f;
        float maxScale = 1.0f;
        float step = 0.1f;
        /// Time over budget before a step down, and well under it before a step up (s).
        double downAfter = 1.0;
        double upAfter = 2.0;
        /// "Well under": frames below this share of the budget.
        double upBelow = 0.7;
    };

    DynamicRenderScale() = default;
    explicit DynamicRenderScale(Settings settings);

    /// One frame's work time (ms); returns the scale for the next frame.
    float Update(double frameMs);
    float scale() const { return scale_; }
    /// Starts again at this scale (clamped), forgetting the frames seen.
    void Reset(float scale);

private:
    Settings settings_;
    float scale_ = 1.0f;
    double overFor_ = 0.0;
    double underFor_ = 0.0;
};

}  // namespace ks
