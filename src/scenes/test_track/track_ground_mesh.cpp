#include "engine/core/world.h"
#include "engine/render/height_field.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/procedural_textures.h"
#include "scenes/test_track/track_ground.h"
#include "scenes/test_track/track_layout.h"

namespace kickstand {

ks::GameObject& BuildGroundMesh(ks::World& world, const TrackGround& ground) {
    const GroundRect& g = ground.layout().ground;
    const float spacing = ground.layout().groundSpacing;
    const int nx = static_cast<int>((g.xMax - g.xMin) / spacing) + 1;
    const int nz = static_cast<int>((g.zMax - g.zMin) / spacing) + 1;
    const float sizeX = spacing * static_cast<float>(nx - 1), sizeZ = spacing * static_cast<float>(nz - 1);
    const float cx = g.xMin + sizeX * 0.5f, cz = g.zMin + sizeZ * 0.5f;
    // The render field is centred on its object: sample it at world positions.
    const ks::HeightField field = ks::HeightField::FromFunction(
        sizeX, sizeZ, nx, nz, [&](float x, float z) { return ground.HeightAt(x + cx, z + cz); });

    auto grass = std::make_shared<ks::Material>("Lit");
    grass->SetColor(ks::Color(0.84f, 0.9f, 0.76f));
    grass->SetFloat("_Glossiness", 0.04f);
    grass->SetMainTexture(ks::ProceduralTextures::Grass(256, 7));
    ks::GameObject& go = world.CreateObject("Terrain");
    go.transform().SetPosition({cx, 0.0f, cz});
    ks::MeshRenderer& r = go.AddComponent<ks::MeshRenderer>(ks::MeshBuilder::Terrain(field, 7.0f), grass);
    r.castShadows = false;
    return go;
}

}  // namespace kickstand
