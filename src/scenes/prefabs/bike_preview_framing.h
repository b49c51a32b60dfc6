#pragma once
// Where a preview camera stands so its whole turntable, and whatever stands on it at any turn, fits
// inside the preview's rectangle with a margin: on the narrowest screen the shop is laid out for too.

#include "engine/core/vector3.h"

namespace kickstand {

/// What the camera must keep in view: an upright cylinder about the stage's axis.
struct PreviewVolume {
    /// The turntable's rim radius (m).
    float radius = 1.68f;
    /// The rim's underside and the top of the tallest model, above the stage's origin (m).
    float bottom = -0.06f;
    float top = 1.4f;
};

struct PreviewLens {
    /// Vertical field of view (degrees).
    float fieldOfView = 34.0f;
    /// The preview rectangle's width over its height on the narrowest screen.
    float narrowestAspect = 1.9f;
    /// How far the camera looks down on the stage (degrees).
    float elevation = 14.0f;
    /// Share of the half view left free at each edge.
    float margin = 0.08f;
};

/// A camera pose in the stage's frame.
struct PreviewPose {
    ks::Vector3 position;
    ks::Vector3 target;
};

/// The closest pose, along -z from the stage, that keeps the volume inside the lens's view.
PreviewPose FramePreview(const PreviewVolume& volume, const PreviewLens& lens);

}  // namespace kickstand
