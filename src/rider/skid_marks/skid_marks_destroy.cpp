#include "rider/skid_marks/skid_marks_destroy.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"

namespace kickstand {

void skidMarksDestroy::Awake() {
    skidMatGO = transform().Find("skidPrefabMesh");
    if (skidMatGO) renderer_ = skidMatGO->gameObject().GetComponent<ks::MeshRenderer>();
    if (!renderer_)
        ks::Log::Warning("skidMarksDestroy on \"" + name() +
                         "\": no child \"skidPrefabMesh\" with a MeshRenderer; the mark will not fade");
    // The mark goes at its time even if it never faded out.
    world().Destroy(gameObject(), static_cast<float>(destoryThisTime));
}

void skidMarksDestroy::FixedUpdate() {
    if (!renderer_) return;
    // The renderer's own copy of the material, so each mark fades on its own.
    ks::Material& material = renderer_->material();
    ks::Color color = material.color();
    color.a -= alphaFade;
    material.SetColor(color);
}

}  // namespace kickstand
