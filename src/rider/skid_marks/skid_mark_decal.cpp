/*
 * Builds the template that BikeSkidMarks copies for each mark. The mesh and material are made once
 * here, and the build function then gives each new root a child that draws them and a component
 * that removes the mark.
 */
#include "rider/skid_marks/skid_mark_decal.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "rider/skid_marks/skid_marks_destroy.h"

namespace kickstand {

SkidMarkTemplate MakeSkidMarkDecal(const SkidMarkLook& look) {
    std::shared_ptr<ks::Mesh> strip = ks::MeshBuilder::Plane({look.width, look.length});
    auto rubber = std::make_shared<ks::Material>("Transparent");
    rubber->name = "skid mark rubber";
    rubber->SetColor({look.shade, look.shade, look.shade, look.alpha});
    rubber->SetFloat("_Lit", 1.0f);
    // Copied by value because the build function can run after look is gone.
    const float length = look.length, lift = look.lift;
    SkidMarkTemplate decal;
    decal.prefab.name = "skidMark";
    decal.prefab.build = [strip, rubber, length, lift](ks::GameObject& root) {
        ks::GameObject& mesh = root.world().CreateObject("skidPrefabMesh", &root.transform());
        // Shifts the strip half its length along the root's z axis, which LayMark points at the
        // previous mark; a length of 0.4 gives 0.2.
        mesh.transform().SetLocalPosition({0.0f, lift, length * 0.5f});
        auto& renderer = mesh.AddComponent<ks::MeshRenderer>(strip, rubber);
        renderer.castShadows = false;
        root.AddComponent<skidMarksDestroy>();
    };
    return decal;
}

}  // namespace kickstand
