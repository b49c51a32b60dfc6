#include "engine/render/render_scale.h"

#include <algorithm>

namespace ks {

DynamicRenderScale::DynamicRenderScale(Settings settings) : settings_(settings), scale_(settings.maxScale) {}

void DynamicRenderScale::Reset(float scale) {
    scale_ = std::clamp(scale, settings_.minScale, settings_.maxScale);
    overFor_ = underFor_ = 0.0;
}

float DynamicRenderScale::Update(double frameMs) {
    // A paced frame lasts at least the budget, however little work it took.
    const double seconds = std::max(frameMs, settings_.budgetMs) / 1000.0;
    if (frameMs > settings_.budgetMs) {
        overFor_ += seconds;
        underFor_ = 0.0;
    } else if (frameMs < settings_.budgetMs * settings_.upBelow) {
        underFor_ += seconds;
        overFor_ = 0.0;
    } else {
        // Near the budget: hold, and let neither count run on.
        overFor_ = underFor_ = 0.0;
    }
    if (overFor_ >= settings_.downAfter && scale_ > settings_.minScale) {
        scale_ = std::max(settings_.minScale, scale_ - settings_.step);
        overFor_ = 0.0;
    } else if (underFor_ >= settings_.upAfter && scale_ < settings_.maxScale) {
        scale_ = std::min(settings_.maxScale, scale_ + settings_.step);
        underFor_ = 0.0;
    }
    return scale_;
}

}  // namespace ks
