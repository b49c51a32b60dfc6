#pragma once
// A light source. A directional light shines along its object's forward (+z) everywhere: the
// brightest enabled one is the sun and casts the shadow map. Point lights fade to nothing at range.

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace ks {

enum class LightType { Directional, Point };

class Light final : public Component {
public:
    std::string_view typeName() const override { return "Light"; }

    LightType type = LightType::Directional;
    Color color{1.0f, 0.96f, 0.88f, 1.0f};
    /// Brightness multiplier (1 = the colour as given).
    float intensity = 1.0f;
    /// Reach of a point light (m).
    float range = 10.0f;
    /// Directional lights only: whether it casts the shadow map.
    bool shadows = true;
    /// Softness of the shadow's edge, in shadow-map texels.
    float shadowSoftness = 1.5f;
};

}  // namespace ks
