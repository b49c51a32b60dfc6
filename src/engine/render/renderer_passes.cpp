// The renderer's passes: the sun's shadow map and each camera's view, in as few calls as the
// shared meshes and materials allow.

#include <epoxy/gl.h>
#include "engine/render/renderer.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string_view>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/dynamic_batch.h"
#include "engine/render/frustum.h"
#include "engine/render/light.h"
#include "engine/render/mesh_instances.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_frame.h"
#include "engine/render/render_settings.h"
#include "engine/render/screen.h"
#include "engine/render/terrain_renderer.h"
#include "engine/render/window.h"

namespace ks {

using namespace render_detail;

// All items must share the first one's mesh, since only its vertex array and index count are used,
// and count must be at least 1. Material and program are set by the caller beforehand. The model
// matrix travels as four consecutive vec4 attributes in both branches.
void Renderer::DrawRun(const DrawItem* const* items, int count, bool shadowPass) {
    const DrawItem& first = *items[0];
    glBindVertexArray(first.gpu->vao);
    if (count == 1) {
        // One copy: its placement as constant attributes, nothing uploaded.
        for (GLuint c = 0; c < 4; ++c) {
            // An earlier instanced draw may have left these arrays enabled in this vertex array;
            // while enabled, the constant value set next would be ignored.
            glDisableVertexAttribArray(kModelAttribute + c);
            glVertexAttrib4fv(kModelAttribute + c, first.model.data() + 4 * c);
        }
        glDrawElements(GL_TRIANGLES, first.gpu->indexCount, GL_UNSIGNED_INT, nullptr);
    } else {
        instanceData_.clear();
        for (int i = 0; i < count; ++i) instanceData_.push_back(items[i]->model);
        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
        const auto bytes = static_cast<GLsizeiptr>(instanceData_.size() * sizeof(Matrix4x4));
        glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // a fresh store: no wait
        glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instanceData_.data());
        for (GLuint c = 0; c < 4; ++c) {
            glEnableVertexAttribArray(kModelAttribute + c);
            // Each of the four attributes reads 16 bytes of the 64-byte matrix, at offsets 0, 16,
            // 32 and 48, and steps a whole matrix at a time.
            glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, sizeof(Matrix4x4),
                                  reinterpret_cast<void*>(static_cast<std::size_t>(c) * 4 * sizeof(float)));
            // A divisor of 1 advances the matrix once per copy instead of once per vertex.
            glVertexAttribDivisor(kModelAttribute + c, 1);
        }
        glDrawElementsInstanced(GL_TRIANGLES, first.gpu->indexCount, GL_UNSIGNED_INT, nullptr, count);
    }
    ++stats_.drawCalls;
    int triangles = 0;
    for (int i = 0; i < count; ++i) triangles += items[i]->triangles;
    (shadowPass ? stats_.shadowTriangles : stats_.triangles) += triangles;
}

// Must run before DrawCamera, whose programs and shadow strength depend on shadowsDrawn_. When the
// shader is unusable it returns before touching the map or that flag.
void Renderer::DrawShadows(const FrameLighting& L, const Camera& focusCamera) {
    GlProgram& shadow = shaders_.Get(ShaderVariant::ShadowCaster);
    if (!shadow.valid()) {
        valid_ = false;
        return;
    }
    const Transform& t = focusCamera.transform();
    const float radius = L.shadowDistance * 0.5f;
    // The centre lies ahead of the camera because little behind it is seen. With a shadow distance
    // of 100 the radius is 50 and the centre 40 ahead, so the radius reaches 10 behind the eye and
    // 90 in front. The light matrix read next depends on this fit.
    shadowMap_->Fit(t.position() + t.forward() * radius * 0.8f, L.sunDirection, radius);
    const Frustum lightFrustum = Frustum::FromMatrix(shadowMap_->lightViewProjection());
    const Vector3 eye = t.position();
    std::vector<const DrawItem*>& casters = casterQueue_;
    casters.clear();
    for (const DrawItem& item : items_) {
        // The depth pass has no blending, so a transparent surface would cast a solid shadow; such
        // items are left out, as is the ground.
        if (!item.castShadows || item.terrain || item.material->isTransparent()) continue;
        if (DistanceToBox(item.bounds, eye) > L.shadowDistance) continue;
        if (!lightFrustum.Intersects(item.bounds)) continue;
        casters.push_back(&item);
    }
    // Small casters go down together in one call, copies of one mesh in one instanced call.
    std::sort(casters.begin(), casters.end(), [](const DrawItem* a, const DrawItem* b) {
        // Batchable casters form a prefix of the list, and within each part equal meshes become
        // neighbours. Both loops below rely on that order.
        return a->batchable != b->batchable ? a->batchable : a->gpu < b->gpu;
    });
    shadowMap_->BeginCasters();
    glDisable(GL_CULL_FACE);  // open meshes (roads, terrain) cast from either side
    shadow.Use();
    shadow.Set("uLightViewProj", shadowMap_->lightViewProjection());
    // The index is shared by the two loops: the batch consumes the batchable prefix, and the
    // instanced runs continue from where it stopped.
    std::size_t i = 0;
    if (!casters.empty() && casters[0]->batchable) {
        batch_->Begin();
        for (; i < casters.size() && casters[i]->batchable; ++i)
            batch_->Add(*casters[i]->mesh, casters[i]->model);
        stats_.shadowTriangles += batch_->Draw();
        ++stats_.drawCalls;
    }
    while (i < casters.size()) {
        // Material plays no part in grouping here, since casters write depth with one program; the
        // same mesh in different colours still goes down in one call.
        std::size_t j = i + 1;
        while (j < casters.size() && casters[j]->gpu == casters[i]->gpu) ++j;
        DrawRun(&casters[i], static_cast<int>(j - i), true);
        i = j;
    }
    shadowMap_->EndCasters();
    // The camera pass expects culling to be on and does not enable it before its opaque surfaces.
    glEnable(GL_CULL_FACE);
    shadowsDrawn_ = true;
}

// The result selects the program in DrawCamera and also tells SetMaterial and SetLights which
// uniforms that program has, so the three must work from the same value.
LitFeatures Renderer::FeaturesOf(const DrawItem& item) const {
    const Material& m = *item.material;
    LitFeatures f;
    if (!specialisedPrograms_) {
        // The general program always has every light slot, glow and highlight; lights that do not
        // reach the item are sent as dark slots.
        f = {shadowsDrawn_, LitFeatures::kMaxPointLights, true, true};
        return f;
    }
    f.shadows = shadowsDrawn_ && item.receiveShadows;
    // One slot for each set bit: a mask of binary 1011 asks for a program with 3 lights, and
    // SetLights packs exactly those into it.
    f.pointLights = std::popcount(item.lights);
    f.glossy = m.GetFloat("_Glossiness", kDefaultGlossiness) >= kMinGlossiness;
    const Color e = m.GetColor("_EmissionColor", Color::black());
    // A black emission colour counts as no glow, so an emission map alone does not select the
    // glowing program.
    f.emission = e.r > 0.0f || e.g > 0.0f || e.b > 0.0f;
    return f;
}

// Makes the program current and sends what stays the same for one camera. Uniforms belong to a
// program, so this is repeated whenever DrawCamera switches, and it must come before SetMaterial
// and SetLights.
void Renderer::SetWorldUniforms(GlProgram& p, const FrameLighting& L, const Camera& camera,
                                const Matrix4x4& vp) {
    p.Use();
    p.Set("uViewProj", vp);
    p.Set("uSkyTop", L.skyTop);
    p.Set("uSkyHorizon", L.skyHorizon);
    p.Set("uSkyGround", L.skyGround);
    p.Set("uSunDir", L.sunDirection);
    p.Set("uSunColor", L.sunColor);
    p.Set("uCameraPos", camera.transform().position());
    p.Set("uFogDensity", L.fogDensity);
    p.Set("uFogColor", L.fogColor);
    p.Set("uFogFromSky", L.fogFromSky ? 1.0f : 0.0f);
    p.Set("uExposure", L.exposure);
    p.Set("uAmbientSky", L.ambientSky);
    p.Set("uAmbientGround", L.ambientGround);
    // These unit numbers must match the ones SetMaterial and DrawCamera bind textures to.
    p.Set("uMainTex", 0);
    p.Set("uEmissionMap", 1);
    p.Set("uShadowMap", kShadowUnit);
    p.Set("uShadowMatrix", shadowMap_->textureMatrix());
    p.Set("uShadowTexel", 1.0f / static_cast<float>(shadowMap_->size()));
    p.Set("uShadowSoftness", L.shadowSoftness);
    // With no shadow map drawn the strength is zero, so old contents of the map cannot darken the
    // scene.
    p.Set("uShadowStrength", shadowsDrawn_ ? L.shadowStrength : 0.0f);
    // The offset along the normal is one and a half texels in world units, so it grows as the map
    // gets coarser.
    p.Set("uShadowNormalBias", shadowMap_->texelWorldSize() * 1.5f);
    // The remembered mask described the previous program's lights; resetting it makes the next
    // SetLights upload again.
    lightsSet_ = ~0u;
}

void Renderer::SetLights(GlProgram& p, const FrameLighting& L, unsigned mask, int slots) {
    // Consecutive groups lit by the same lights skip the upload. This holds only while the program
    // is unchanged, which SetWorldUniforms ensures by resetting the mask at each switch.
    if (mask == lightsSet_) return;
    lightsSet_ = mask;
    // The program has `slots` lights: those in the mask first, the rest dark.
    float posRange[kMaxPointLights * 4] = {};
    float color[kMaxPointLights * 3] = {};
    // Slots that stay unused keep a black colour and a range of 1 rather than 0.
    for (int i = 0; i < kMaxPointLights; ++i) posRange[i * 4 + 3] = 1.0f;
    int n = 0;
    // Packs the chosen lights to the front: a mask of binary 1010 with 2 slots puts light 1 in
    // slot 0 and light 3 in slot 1. Stopping at `slots` keeps the copies within what the program
    // declares.
    for (int i = 0; i < L.pointCount && n < slots; ++i) {
        if (!(mask & (1u << i))) continue;
        std::memcpy(&posRange[n * 4], &L.pointPosRange[i * 4], 4 * sizeof(float));
        std::memcpy(&color[n * 3], &L.pointColor[i * 3], 3 * sizeof(float));
        ++n;
    }
    // A program built for no point lights has no arrays to fill.
    if (slots > 0) {
        glUniform4fv(p.Location("uPointPosRange"), slots, posRange);
        glUniform3fv(p.Location("uPointColor"), slots, color);
    }
}

// The program must already be in use. Called once per group, so everything in a group has to look
// like its first item.
void Renderer::SetMaterial(GlProgram& p, ShaderVariant variant, const DrawItem& item,
                           const LitFeatures& features) {
    const Material& m = *item.material;
    p.Set("uColor", LinearColor(m.color()));
    p.Set("uTexScale", m.mainTextureScale);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures_.Get(m.mainTexture()));
    if (variant == ShaderVariant::Lit || variant == ShaderVariant::Cutout) {
        // Only what the program was built with: one without a glow or a highlight lacks these.
        if (features.emission) {
            p.Set("uEmission", Linear(m.GetColor("_EmissionColor", Color::black())));
            glActiveTexture(GL_TEXTURE1);
            glBindTexture(GL_TEXTURE_2D, textures_.Get(m.GetTexture("_EmissionMap")));
        }
        // The default is the one FeaturesOf tests against, so a material without the property gets
        // the same value in both places.
        if (features.glossy) p.Set("uGlossiness", m.GetFloat("_Glossiness", kDefaultGlossiness));
    } else if (variant == ShaderVariant::Transparent) {
        p.Set("uLit", m.GetFloat("_Lit", 0.0f));
    }
}

// The ground is a single item that skips the camera's culling, so its tiles are tested here one by
// one against the frustum and the draw distance.
void Renderer::DrawTerrain(const DrawItem& item, const Frustum& frustum, Vector3 eye) {
    const TerrainTileSet& set = item.terrain->tiles();
    // Runs parallel to set.tiles, one level per tile, as chosen during Gather.
    const std::vector<int>& levels = item.terrain->levels();
    multiCounts_.clear();
    multiOffsets_.clear();
    int triangles = 0;
    for (std::size_t i = 0; i < set.tiles.size(); ++i) {
        const TerrainTile& tile = set.tiles[i];
        const Bounds box = tile.bounds.TransformedBy(item.model);
        if (!frustum.Intersects(box) || DistanceToBox(box, eye) > drawDistance_) continue;
        // The clamp keeps a chosen level within those the set has: with 4 levels, a 5 becomes 3.
        const TerrainTile::Range& r = tile.levels[std::clamp(levels[i], 0, set.levels - 1)];
        multiCounts_.push_back(static_cast<int>(r.indexCount));
        // GL takes a byte offset into the index buffer disguised as a pointer; with 4-byte
        // indices, a first index of 300 becomes 1200.
        multiOffsets_.push_back(reinterpret_cast<const void*>(static_cast<std::size_t>(r.firstIndex) * 4));
        triangles += static_cast<int>(r.indexCount / 3);
    }
    // With every tile culled, no call is made and none is counted.
    if (multiCounts_.empty()) return;
    glBindVertexArray(item.gpu->vao);
    for (GLuint c = 0; c < 4; ++c) {
        // All tiles share one placement, so it is passed as constant attributes, as for a single
        // mesh in DrawRun.
        glDisableVertexAttribArray(kModelAttribute + c);
        glVertexAttrib4fv(kModelAttribute + c, item.model.data() + 4 * c);
    }
    // The visible tiles in one call: each at its own level, from one vertex and index buffer.
    glMultiDrawElements(GL_TRIANGLES, multiCounts_.data(), GL_UNSIGNED_INT, multiOffsets_.data(),
                        static_cast<GLsizei>(multiCounts_.size()));
    ++stats_.drawCalls;
    stats_.triangles += triangles;
}

// Draws one camera into its rectangle of the bound target: clear, opaque groups, sky, then blended
// surfaces. It reads items_ without changing them, so it can run once per camera, and it sets the
// depth mask itself at the start and end because the later stages turn it off.
void Renderer::DrawCamera(const Camera& camera, const FrameLighting& L) {
    const Rect r = camera.pixelRect();
    const float s = renderScale_;
    const auto x = static_cast<GLint>(std::lround(r.x * s)), y = static_cast<GLint>(std::lround(r.y * s));
    // A tiny view must not vanish through rounding: a width of 1 pixel at scale 0.25 rounds to 0
    // and is raised to 1.
    const auto w =
        static_cast<GLsizei>(std::max(1L, std::lround(static_cast<float>(camera.pixelWidth()) * s)));
    const auto h =
        static_cast<GLsizei>(std::max(1L, std::lround(static_cast<float>(camera.pixelHeight()) * s)));
    glViewport(x, y, w, h);
    // glClear ignores the viewport but obeys the scissor, so without it one camera's clear would
    // wipe the pictures of the others.
    glScissor(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    // glClear leaves depth alone while depth writes are masked off.
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            // Colour is not cleared because the sky is painted over the rectangle after the opaque
            // surfaces.
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::SolidColor: {
            const Color c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            // Depth is kept too, so this camera's surfaces are still hidden by what was drawn
            // before.
            break;
    }
    const Matrix4x4 view = camera.worldToCameraMatrix();
    const Matrix4x4 vp = camera.projectionMatrix() * view;
    const Frustum frustum = Frustum::FromMatrix(vp);
    const Vector3 eye = camera.transform().position();

    std::vector<const DrawItem*>& opaque = opaqueQueue_;
    std::vector<const DrawItem*>& transparent = transparentQueue_;
    opaque.clear();
    transparent.clear();
    for (const DrawItem& item : items_) {
        // Masking the layer to 0..31 keeps the shift within the width of the integer; layer 3 is
        // visible when bit 8 is set.
        if (!(camera.cullingMask & (1u << (item.layer & 31)))) continue;
        if (!item.terrain &&
            (!frustum.Intersects(item.bounds) || DistanceToBox(item.bounds, eye) > drawDistance_)) {
            ++stats_.culledRenderers;
            continue;
        }
        ++stats_.visibleRenderers;
        (item.material->isTransparent() ? transparent : opaque).push_back(&item);
    }
    // Opaque sorted by look (shader, material, lighting), then mesh.
    auto look = [&](const DrawItem* d) {
        return std::make_tuple(VariantFor(*d->material), d->look, d->receiveShadows, d->lights, d->terrain);
    };
    // Equal keys are not taken as proof of equal looks: DrawsLike compares the materials
    // themselves before two items share one set of uniforms.
    auto alike = [&](const DrawItem* a, const DrawItem* b) {
        return look(a) == look(b) && a->material->DrawsLike(*b->material);
    };
    std::sort(opaque.begin(), opaque.end(), [&](const DrawItem* a, const DrawItem* b) {
        const auto la = look(a), lb = look(b);
        if (la != lb) return la < lb;
        // Within one look, batchable items come first and copies of a mesh sit side by side, which
        // lets the grouping below look only at neighbours.
        return a->batchable != b->batchable ? a->batchable : a->gpu < b->gpu;
    });
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
    // Groups nearest first, the ground last: what lies behind a drawn surface fails the depth test
    // before it is shaded, and a software rasteriser pays for every shaded pixel. A group is the
    // copies of one mesh (one instanced call) or small meshes of one look (one batched call).
    runs_.clear();
    for (std::size_t i = 0; i < opaque.size();) {
        const DrawItem& first = *opaque[i];
        // Copies of the same mesh are tried first, and a batch starts only at an item without a
        // twin next to it. Small alike meshes A, A, B, C become an instanced pair of A and a batch
        // of B and C.
        std::size_t j = i + 1;
        bool batched = false;
        if (!first.terrain) {
            while (j < opaque.size() && opaque[j]->gpu == first.gpu && alike(opaque[j], &first)) ++j;
            if (j == i + 1 && first.batchable) {
                while (j < opaque.size() && opaque[j]->batchable && alike(opaque[j], &first)) ++j;
                // A batchable item left alone is drawn directly, as copying its vertices would
                // save no call.
                batched = j > i + 1;
            }
        }
        // The ground keeps 1e30 while other groups start at 1e29 and only go down, so the ground
        // sorts behind them all.
        float nearest = first.terrain ? 1e30f : 1e29f;
        if (!first.terrain)
            for (std::size_t k = i; k < j; ++k)
                nearest = std::min(nearest, DistanceToBox(opaque[k]->bounds, eye));
        runs_.push_back({static_cast<int>(i), static_cast<int>(j - i), nearest, batched});
        i = j;
    }
    // Sorting by distance breaks up the order by look, so programs may alternate between groups;
    // opaque itself must stay untouched because the runs index into it.
    std::sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.nearest < b.nearest; });
    GlProgram* current = nullptr;
    for (const Run& run : runs_) {
        const DrawItem& first = *opaque[static_cast<std::size_t>(run.first)];
        const ShaderVariant variant = VariantFor(*first.material);
        const LitFeatures features = FeaturesOf(first);
        GlProgram& p = shaders_.Get(variant, features);
        if (!p.valid()) {
            valid_ = false;
            // A failed program drops only its own groups, and the rest of the view is still drawn.
            continue;
        }
        // World uniforms are sent again only on a switch; material and lights follow for every
        // group.
        if (&p != current) {
            SetWorldUniforms(p, L, camera, vp);
            current = &p;
        }
        // The first item can speak for the whole group because grouping required alike looks,
        // including the light mask and shadow setting.
        SetMaterial(p, variant, first, features);
        SetLights(p, L, first.lights, features.pointLights);
        if (first.terrain) {
            DrawTerrain(first, frustum, eye);
        } else if (run.batched) {
            batch_->Begin();
            for (int k = run.first; k < run.first + run.count; ++k) {
                const DrawItem& item = *opaque[static_cast<std::size_t>(k)];
                batch_->Add(*item.mesh, item.model);
            }
            stats_.triangles += batch_->Draw();
            ++stats_.drawCalls;
        } else {
            DrawRun(&opaque[static_cast<std::size_t>(run.first)], run.count, false);
        }
    }

    if (camera.clearFlags == CameraClearFlags::Skybox) {
        // The night version of the sky is chosen only once night exceeds 0.01.
        GlProgram& sky = shaders_.Sky(L.night > 0.01f);
        if (sky.valid()) {
            // The sky must leave the depth of the opaque surfaces intact, since the blended ones
            // are tested against it next.
            glDepthMask(GL_FALSE);
            SetWorldUniforms(sky, L, camera, vp);
            // The inverse turns screen positions back into world directions, as the sky has no
            // geometry of its own.
            sky.Set("uInverseViewProj", vp.inverse());
            // Cosines of the sun's full angle and of 85 percent of it; the smaller angle has the
            // larger cosine, so the second value is the inner edge.
            sky.Set("uSunDiscCos", Vector2{std::cos(L.sunSize), std::cos(L.sunSize * 0.85f)});
            sky.Set("uNight", L.night);
            // The triangle has no vertex data, but a core profile still refuses to draw without a
            // vertex array bound.
            glBindVertexArray(emptyVao_);
            glDisable(GL_CULL_FACE);  // the screen-covering triangle's winding is not the game's
            glDrawArrays(GL_TRIANGLES, 0, 3);
            glEnable(GL_CULL_FACE);
            ++stats_.drawCalls;
        } else {
            valid_ = false;
        }
    }

    GlProgram& blended = shaders_.Get(ShaderVariant::Transparent);
    if (!transparent.empty() && blended.valid()) {
        std::sort(transparent.begin(), transparent.end(), [&](const DrawItem* a, const DrawItem* b) {
            // Farthest first by the centre of the bounds; squared distances give the same order
            // without a root.
            return (a->bounds.center - eye).sqrMagnitude() > (b->bounds.center - eye).sqrMagnitude();
        });
        // Blended surfaces are still hidden by opaque ones but write no depth, so they do not cut
        // each other out.
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        // Alpha has its own factors so that an opaque target stays opaque: 0.5 over 1 gives 0.5 +
        // 0.5 = 1, where the colour factors would leave 0.75.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glEnable(GL_POLYGON_OFFSET_FILL);
        glPolygonOffset(-1.0f, -2.0f);  // decals lying on a surface win the depth test
        // One program serves all blended items, so once per camera is enough.
        SetWorldUniforms(blended, L, camera, vp);
        // Back to front; neighbours in that order that are copies of one mesh drawn alike go down
        // in one instanced call, which keeps the order.
        for (std::size_t i = 0; i < transparent.size();) {
            std::size_t j = i + 1;
            // Only direct neighbours are joined; gathering equal meshes from further along would
            // break the back-to-front order.
            while (j < transparent.size() && transparent[j]->gpu == transparent[i]->gpu &&
                   alike(transparent[j], transparent[i]))
                ++j;
            // The empty features do not matter for this variant, as SetMaterial reads them only
            // for lit and cutout programs.
            SetMaterial(blended, ShaderVariant::Transparent, *transparent[i], {});
            DrawRun(&transparent[i], static_cast<int>(j - i), false);
            i = j;
        }
        glDisable(GL_POLYGON_OFFSET_FILL);
        glDisable(GL_BLEND);
    }
    glDepthMask(GL_TRUE);
    // Unbinding keeps later index buffer bindings from being recorded in the last mesh's vertex
    // array.
    glBindVertexArray(0);
}

}  // namespace ks
