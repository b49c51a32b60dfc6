/*
 * Samples the track's ground into a regular grid of heights and cuts that grid into render tiles.
 * The work can run ahead on a worker: PrepareGround starts it, TakeGround collects the result or
 * computes it on the spot, and BuildGroundMesh then puts the tiles into the world with a grass
 * material. A single mutex-guarded slot holds the prepared result.
 */
#include <algorithm>
#include <future>
#include <mutex>

#include "engine/core/world.h"
#include "engine/render/height_field.h"
#include "engine/render/procedural_textures.h"
#include "engine/render/terrain_renderer.h"
#include "scenes/test_track/track_ground.h"
#include "scenes/test_track/track_layout.h"

namespace kickstand {

namespace {
constexpr uint32_t kGrassSeed = 7;

// The render field is centred on its object: where that is in the world.
ks::Vector3 FieldCentre(const TrackLayout& layout, const GroundSamples& samples) {
    // There is one cell fewer than samples: 289 samples at 2.5 m span 288 * 2.5 = 720 m, which
    // puts the centre at x = -260 + 360 = 100.
    const float sizeX = samples.spacing * static_cast<float>(samples.samplesX - 1);
    const float sizeZ = samples.spacing * static_cast<float>(samples.samplesZ - 1);
    return {layout.ground.xMin + sizeX * 0.5f, 0.0f, layout.ground.zMin + sizeZ * 0.5f};
}

ks::TerrainTileSet MakeGroundTiles(const TrackGround& ground, const GroundSamples& samples) {
    const TrackLayout& layout = ground.layout();
    const int nx = samples.samplesX, nz = samples.samplesZ;
    const float sizeX = samples.spacing * static_cast<float>(nx - 1);
    const float sizeZ = samples.spacing * static_cast<float>(nz - 1);
    const ks::Vector3 centre = FieldCentre(layout, samples);
    const float cx = centre.x, cz = centre.z;
    ks::HeightField field(sizeX, sizeZ, nx, nz);
    for (int iz = 0; iz < nz; ++iz)
        for (int ix = 0; ix < nx; ++ix) field.Set(ix, iz, samples.At(ix, iz));

    ks::TerrainTileSettings tiles;
    tiles.cellsPerTile = 32;
    tiles.levels = 4;
    tiles.metresPerTextureTile = 7.0f;
    // The road, its shoulders and the pad are level and drawn just above the grass: coarse tiles
    // must not rise through them.
    const float flat = layout.roadWidth * 0.5f + 3.0f;
    const GroundRect& pad = layout.practicePad;
    // x and z arrive relative to the field's centre, so the centre is added back before asking
    // about the track. ground is captured by reference and must outlive the predicate.
    tiles.keepDown = [&ground, flat, pad, cx, cz](float x, float z, float radius) {
        const float wx = x + cx, wz = z + cz;
        // Zero inside the pad, otherwise the larger of the gaps along the two axes: 3 m and 4 m
        // past a corner gives 4, not 5.
        const float padDistance =
            std::max({pad.xMin - wx, wx - pad.xMax, pad.zMin - wz, wz - pad.zMax, 0.0f});
        return padDistance < 3.0f + radius || ground.NearestRoad(wx, wz).distance < flat + radius;
    };
    return ks::BuildTerrainTiles(field, tiles);
}

// The TestTrack's ground made ahead on a worker, taken by the next build of that layout.
struct PreparedGround {
    // Compared by address, so an equal copy of the layout does not match.
    const TrackLayout* layout = nullptr;
    std::future<GroundMade> made;
};
std::mutex g_preparedMutex;
PreparedGround g_prepared;

}  // namespace

GroundSamples SampleGround(const TrackGround& ground) {
    const GroundRect& g = ground.layout().ground;
    GroundSamples s;
    s.spacing = ground.layout().groundSpacing;
    // The cast rounds down: a side that is no whole multiple of the spacing ends its grid short of
    // the far edge.
    s.samplesX = static_cast<int>((g.xMax - g.xMin) / s.spacing) + 1;
    s.samplesZ = static_cast<int>((g.zMax - g.zMin) / s.spacing) + 1;
    s.heights.reserve(static_cast<std::size_t>(s.samplesX * s.samplesZ));
    // x runs fastest, so each row of constant z is contiguous.
    for (int iz = 0; iz < s.samplesZ; ++iz)
        for (int ix = 0; ix < s.samplesX; ++ix)
            s.heights.push_back(ground.HeightAt(g.xMin + s.spacing * static_cast<float>(ix),
                                                g.zMin + s.spacing * static_cast<float>(iz)));
    return s;
}

GroundMade MakeGround(const TrackGround& ground) {
    GroundMade made;
    made.samples = SampleGround(ground);
    made.tiles = MakeGroundTiles(ground, made.samples);
    return made;
}

void PrepareGroundMesh() {
    ks::ProceduralTextures::PrepareGrass(256, kGrassSeed);
    PrepareGround();
}

void PrepareGround() {
    const std::lock_guard<std::mutex> lock(g_preparedMutex);
    // A valid future means a result is under way or waiting, so repeated calls start nothing new.
    // Once TakeGround has moved it out, the slot can be filled again.
    if (g_prepared.made.valid()) return;
    g_prepared.layout = &TestTrackLayout();
    // The worker makes its own TrackGround over the static layout, so it depends on no caller's
    // object staying alive.
    g_prepared.made = std::async(std::launch::async, [] {
        const TrackGround ground(TestTrackLayout());
        return MakeGround(ground);
    });
}

GroundMade TakeGround(const TrackGround& ground) {
    std::future<GroundMade> made;
    {
        const std::lock_guard<std::mutex> lock(g_preparedMutex);
        if (g_prepared.made.valid() && g_prepared.layout == &ground.layout())
            made = std::move(g_prepared.made);
    }
    // Waits after the lock is released, so a slow worker does not hold up other users of the slot.
    // An exception thrown on the worker surfaces here.
    return made.valid() ? made.get() : MakeGround(ground);
}

ks::GameObject& BuildGroundMesh(ks::World& world, const TrackGround& ground, const GroundSamples& samples,
                                ks::TerrainTileSet tiles) {
    auto grass = std::make_shared<ks::Material>("Lit");
    grass->SetColor(ks::Color(0.84f, 0.9f, 0.76f));
    grass->SetFloat("_Glossiness", 0.04f);
    // Size and seed repeat those in PrepareGroundMesh; change them together.
    grass->SetMainTexture(ks::ProceduralTextures::Grass(256, kGrassSeed));
    ks::GameObject& go = world.CreateObject("Terrain");
    go.transform().SetPosition(FieldCentre(ground.layout(), samples));
    go.AddComponent<ks::TerrainRenderer>(std::move(tiles), grass);
    return go;
}

}  // namespace kickstand
