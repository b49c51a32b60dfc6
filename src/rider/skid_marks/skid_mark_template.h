#pragma once
// The decal template the skid marks copy: a builder plus the template's own local scale, which the
// layer sets before each copy (so each copy takes the width of its own wheel).

#include "engine/core/prefab.h"
#include "engine/core/vector3.h"

namespace kickstand {

struct SkidMarkTemplate {
    /// Builds one mark: the mesh child "skidPrefabMesh" and the fading component.
    ks::Prefab prefab;
    /// Copies are made with this local scale; x is the width factor of the wheel being marked.
    ks::Vector3 localScale = ks::Vector3::one();
};

}  // namespace kickstand
