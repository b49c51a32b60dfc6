/*
 * Generates the textures, mesh and materials of a lamp's light effects in code and assembles them
 * into a lamp. MakeStreetLampLook does the costly part, filling pixels and vertices, and returns
 * shared pointers. BuildStreetLamp only reads that look, so one look can serve many lamps. It
 * hangs four child objects under one parent at the head and hands them to the lightsControl group.
 */
#include "scenes/prefabs/street_lamp.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/world.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/billboard_tree.h"
#include "world/camera_facing_billboard.h"
#include "world/lights_control.h"

namespace kickstand {

namespace {

using ks::Color;

/// A round glow: white at the centre fading to clear, or a four-pointed star.
std::shared_ptr<ks::Texture2D> Glow(bool star) {
    const int size = 64;
    auto t = std::make_shared<ks::Texture2D>(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres, so the range is symmetric: x = 0 gives -0.984 and x = 63
            // gives 0.984.
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // The clamp must come before the squaring: in a corner r is about 1.39, and squaring
            // -0.39 would leave a visible 0.15 there.
            float a = std::max(0.0f, 1.0f - r);
            a = a * a;
            // Each arm is a bar that reaches zero 1/12 off its axis and fades towards its tips,
            // laid over a disc dimmed to 60%. Near the centre the arms add up to about 1.6, hence
            // the cap at 1 in SetPixel.
            if (star)
                a = std::max(
                    a * 0.6f,
                    std::max(0.0f, 1.0f - std::abs(dx) * 12.0f) * std::max(0.0f, 1.0f - std::abs(dy)) +
                        std::max(0.0f, 1.0f - std::abs(dy) * 12.0f) * std::max(0.0f, 1.0f - std::abs(dx)));
            t->SetPixel(x, y, Color(1.0f, 0.93f, 0.75f, std::min(1.0f, a)));
        }
    t->wrapMode = ks::TextureWrapMode::Clamp;
    t->Apply();
    return t;
}

/// An open cone of light: narrow at the lamp (y = 0.5), wide on the ground (y = -0.5).
std::shared_ptr<ks::Mesh> LightCone(float top, float bottom, int sides) {
    auto mesh = std::make_shared<ks::Mesh>("LightCone");
    std::vector<ks::Vector3> v, n;
    std::vector<ks::Vector2> uv;
    std::vector<uint32_t> tri;
    // The loop runs one step past the last side, repeating the first pair so that the last quad
    // finds its c and d. With 16 sides that makes 34 vertices, and the highest index used is 33.
    for (int i = 0; i <= sides; ++i) {
        const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(sides);
        const float s = std::sin(a), c = std::cos(a);
        v.push_back({s * top, 0.5f, c * top});
        v.push_back({s * bottom, -0.5f, c * bottom});
        n.push_back({s, 0.3f, c});
        n.push_back({s, 0.3f, c});
        uv.push_back({0.5f, 0.5f});
        uv.push_back({0.5f, 0.5f});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(sides); ++i) {
        // Even indices are the top ring and odd ones the bottom, so a and b are one edge of the
        // side and c and d the next.
        const uint32_t a = 2 * i, b = a + 1, c = a + 2, d = a + 3;
        // Both sides, so the cone shows from inside and out.
        tri.insert(tri.end(), {a, c, b, b, c, d, a, b, c, b, d, c});
    }
    mesh->SetVertices(std::move(v));
    mesh->SetNormals(std::move(n));
    mesh->SetUV(std::move(uv));
    mesh->SetTriangles(std::move(tri));
    mesh->RecalculateBounds();
    return mesh;
}

std::shared_ptr<ks::Material> Additive(std::shared_ptr<ks::Texture2D> texture, float alpha) {
    auto m = std::make_shared<ks::Material>("Transparent");
    m->SetColor(Color(1.0f, 0.92f, 0.7f, alpha));
    m->SetMainTexture(std::move(texture));
    return m;
}

}  // namespace

StreetLampLook MakeStreetLampLook() {
    StreetLampLook look;
    look.cone = LightCone(0.12f, 0.5f, 16);
    look.sprite = BillboardQuad(1.0f, 1.0f, 0.5f);
    look.coneMaterial = std::make_shared<ks::Material>("Transparent");
    look.coneMaterial->SetColor(Color(1.0f, 0.88f, 0.6f, 0.05f));
    look.flareMaterial = Additive(Glow(true), 0.9f);
    look.haloMaterial = Additive(Glow(false), 0.55f);
    return look;
}

ks::GameObject& BuildStreetLamp(ks::World& world, const StreetLampLook& look, ks::Vector3 head) {
    ks::GameObject& lamp = world.CreateObject("StreetLamp");
    lamp.transform().SetPosition(head);
    lightsControl& group = lamp.AddComponent<lightsControl>();

    ks::GameObject& cone = world.CreateObject("LightCone", &lamp.transform());
    // The mesh is one unit tall about its middle, so lowering it by 3 and scaling it by 6 spans
    // head to foot. The radii 0.12 and 0.5 become 0.48 at the head and 2 on the ground.
    cone.transform().SetLocalPosition({0.0f, -kLampHeight * 0.5f, 0.0f});
    cone.transform().SetLocalScale({4.0f, kLampHeight, 4.0f});
    cone.AddComponent<ks::MeshRenderer>(look.cone, look.coneMaterial).castShadows = false;

    ks::GameObject& source = world.CreateObject("LampLight", &lamp.transform());
    source.transform().SetLocalPosition({0.0f, -0.4f, 0.0f});
    ks::Light& light = source.AddComponent<ks::Light>();
    light.type = ks::LightType::Point;
    light.color = Color(1.0f, 0.82f, 0.55f);
    light.intensity = 2.2f;
    light.range = 16.0f;

    auto sprite = [&](const char* name, float size,
                      const std::shared_ptr<ks::Material>& material) -> ks::GameObject& {
        ks::GameObject& o = world.CreateObject(name, &lamp.transform());
        // The drop follows the size, 0.8 for the flare and 2 for the halo, so resizing a sprite
        // needs no second number changed.
        o.transform().SetLocalPosition({0.0f, -size * 0.5f, 0.0f});
        o.transform().SetLocalScale({size, size, 1.0f});
        auto& r = o.AddComponent<ks::MeshRenderer>(look.sprite, material);
        r.castShadows = false;
        r.receiveShadows = false;
        o.AddComponent<CameraFacingBillboard>();
        return o;
    };
    ks::GameObject& flare = sprite("LensFlare", 1.6f, look.flareMaterial);
    ks::GameObject& halo = sprite("Halo", 4.0f, look.haloMaterial);

    group.volumetricLight = &cone;
    group.lightSource = &source;
    group.lensFlare = &flare;
    group.halo = &halo;
    return lamp;
}

}  // namespace kickstand
