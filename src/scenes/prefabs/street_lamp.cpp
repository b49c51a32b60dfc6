#include "scenes/prefabs/street_lamp.h"

#include <cmath>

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
            const float dx = (static_cast<float>(x) + 0.5f) / size * 2.0f - 1.0f;
            const float dy = (static_cast<float>(y) + 0.5f) / size * 2.0f - 1.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            float a = std::max(0.0f, 1.0f - r);
            a = a * a;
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

std::shared_ptr<ks::Material> Additive(std::shared_ptr<ks::Texture2D> texture, float alpha) {
    auto m = std::make_shared<ks::Material>("Transparent");
    m->SetColor(Color(1.0f, 0.92f, 0.7f, alpha));
    m->SetMainTexture(std::move(texture));
    return m;
}

}  // namespace

StreetLampLook MakeStreetLampLook() {
    StreetLampLook look;
    look.cone = ks::MeshBuilder::Cylinder(0.5f, 1.0f, 12);
    look.sprite = BillboardQuad(1.0f, 1.0f, 0.5f);
    look.coneMaterial = std::make_shared<ks::Material>("Transparent");
    look.coneMaterial->SetColor(Color(1.0f, 0.9f, 0.6f, 0.07f));
    look.flareMaterial = Additive(Glow(true), 0.9f);
    look.haloMaterial = Additive(Glow(false), 0.55f);
    return look;
}

ks::GameObject& BuildStreetLamp(ks::World& world, const StreetLampLook& look, ks::Vector3 head) {
    ks::GameObject& lamp = world.CreateObject("StreetLamp");
    lamp.transform().SetPosition(head);
    lightsControl& group = lamp.AddComponent<lightsControl>();

    ks::GameObject& cone = world.CreateObject("LightCone", &lamp.transform());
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
