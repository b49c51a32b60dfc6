#pragma once
// The skid-mark decal: a flat strip of dark rubber on the alpha-blended material, drawn by the child
// "skidPrefabMesh" and stretching forward from the mark's place towards the mark before it.

#include "rider/skid_marks/skid_mark_template.h"

namespace kickstand {

struct SkidMarkLook {
    /// Width of a rear-tyre mark (m); the front wheel's is 0.6 of it.
    float width = 0.14f;
    /// Length along the mark's forward axis (m): enough to meet the previous mark up to about
    /// 80 km/h, one mark a physics tick.
    float length = 0.45f;
    /// Rubber, fully opaque when laid; the marks fade from there.
    float shade = 0.05f;
    float alpha = 1.0f;
    /// (m) the strip over the mark's place, for roads drawn above the ground the wheels touch.
    float lift = 0.0f;
};

/// The template; every copy shares one mesh and starts from one material.
SkidMarkTemplate MakeSkidMarkDecal(const SkidMarkLook& look = {});

}  // namespace kickstand
