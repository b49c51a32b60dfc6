#pragma once
// On every skid mark: fades its material by a little each physics tick and removes the mark a
// fixed time after it was laid, whatever its opacity then.

#include "engine/core/behaviour.h"

namespace ks {
class MeshRenderer;
}

namespace kickstand {

class skidMarksDestroy final : public ks::Behaviour {
public:
    std::string_view typeName() const override { return "skidMarksDestroy"; }

    /// Lifetime of a mark (s).
    int destoryThisTime = 30;
    /// Opacity lost per physics tick.
    float alphaFade = 0.001f;
    /// The child "skidPrefabMesh" whose renderer draws the mark; found at creation.
    ks::Handle<ks::Transform> skidMatGO;

    void Awake() override;
    void FixedUpdate() override;

private:
    ks::Handle<ks::MeshRenderer> renderer_;
};

}  // namespace kickstand
