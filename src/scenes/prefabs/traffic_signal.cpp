/*
 * Builds traffic-light heads from boxes. The post and housing are added to the caller's MeshKit,
 * while the three lamps become separate objects whose handles are returned in a lightBox, so they
 * can be switched one by one. The lamp mesh and materials come from a look made once and shared
 * between heads.
 */
#include "scenes/prefabs/traffic_signal.h"

#include "engine/core/world.h"
#include "engine/render/material.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/prefabs/mesh_kit.h"

namespace kickstand {

namespace {

using ks::Color;
using ks::Vector3;

// The unlit shader keeps a lamp's colour the same whatever the scene's lighting.
std::shared_ptr<ks::Material> Lamp(Color c) {
    auto m = std::make_shared<ks::Material>("Unlit");
    m->SetColor(c);
    return m;
}

}  // namespace

TrafficSignalLook MakeTrafficSignalLook() {
    TrafficSignalLook look;
    look.lamp = ks::MeshBuilder::Box({0.26f, 0.26f, 0.08f});
    look.red = Lamp(Color(1.0f, 0.12f, 0.08f));
    look.yellow = Lamp(Color(1.0f, 0.75f, 0.1f));
    look.green = Lamp(Color(0.15f, 1.0f, 0.4f));
    return look;
}

lightBox BuildSignalHead(ks::World& world, const TrafficSignalLook& look, MeshKit& posts, Vector3 foot,
                         ks::Quaternion facing) {
    static const auto box = ks::MeshBuilder::Box();
    const float top = 3.6f;
    posts.Add(*box, foot + Vector3{0.0f, top * 0.5f, 0.0f}, ks::Quaternion::identity(), {0.14f, top, 0.14f});
    // The housing's centre is 3.15 above the foot and 0.12 forward of the post, along the facing
    // direction.
    const Vector3 housing = foot + Vector3{0.0f, top - 0.45f, 0.0f} + facing * Vector3{0.0f, 0.0f, 0.12f};
    posts.Add(*box, housing, facing, {0.38f, 1.05f, 0.2f});

    ks::GameObject& head = world.CreateObject("SignalHead");
    // The housing is 0.2 deep, so 0.1 forward is its front face; lamps 0.08 deep then stand out by
    // 0.04.
    head.transform().SetPositionAndRotation(housing + facing * Vector3{0.0f, 0.0f, 0.1f}, facing);
    auto lamp = [&](const char* name, float y, const std::shared_ptr<ks::Material>& m) {
        ks::GameObject& o = world.CreateObject(name, &head.transform());
        o.transform().SetLocalPosition({0.0f, y, 0.0f});
        o.AddComponent<ks::MeshRenderer>(look.lamp, m).castShadows = false;
        return ks::Handle<ks::GameObject>(&o);
    };
    lightBox b;
    b.redLight = lamp("RedLight", 0.32f, look.red);
    b.yellowLight = lamp("YellowLight", 0.0f, look.yellow);
    b.greenLight = lamp("GreenLight", -0.32f, look.green);
    return b;
}

}  // namespace kickstand
