#pragma once
// Previews for the shop, the garage and the chest: models without physics standing on a slowly turning
// lit turntable, drawn by their own preview camera into a rectangle of the screen. Everything of a stage
// sits on the preview layer, which only preview cameras draw, so a scene's main camera (which must leave
// the layer out: kPreviewLayer's bit off in its culling mask) never sees it; the canvas draws over both.

#include <string>

#include "engine/core/handle.h"
#include "engine/core/rect.h"
#include "engine/core/vector3.h"
#include "scenes/prefabs/bike_model.h"

namespace ks {
class Camera;
class GameObject;
class Transform;
class World;
}  // namespace ks

namespace kickstand {

/// The layer of preview models and their turntables.
inline constexpr int kPreviewLayer = 8;
/// A culling mask without the preview layer, for the scene's own cameras.
inline constexpr unsigned kWithoutPreviewLayer = ~(1u << kPreviewLayer);

struct PreviewStageOptions {
    std::string name = "PreviewStage";
    /// Where the stage stands in the world; stages of one scene stand apart so no camera sees two.
    ks::Vector3 position{0.0f, -50.0f, 0.0f};
    /// The screen rectangle the preview is drawn into (0 ... 1 from the bottom-left).
    ks::Rect viewport{0.2f, 0.2f, 0.6f, 0.45f};
    /// The camera's distance from the turntable's centre (m) and its height above the deck (m).
    float distance = 4.3f;
    float height = 1.35f;
    /// The turntable's speed (degrees per second).
    float turnSpeed = 14.0f;
};

/// What a stage is made of: put models under `deck`; `root` toggles the whole stage with its camera.
struct PreviewStage {
    ks::Handle<ks::GameObject> root;
    ks::Handle<ks::GameObject> deck;
    ks::Handle<ks::Camera> camera;
};

/// A lit turntable and its preview camera (drawing after the main camera, over its viewport only).
PreviewStage BuildPreviewStage(ks::World& world, const PreviewStageOptions& options = {});

/// The bike model of the riding bike in this look, without physics or bike behaviours, standing on
/// `parent` (its wheels on the parent's origin plane) and moved to the preview layer.
ks::Handle<ks::GameObject> BuildBikePreview(ks::World& world, ks::Transform& parent, const BikeLook& look,
                                            const std::string& name);

/// Puts an object and everything under it on a layer.
void SetLayerRecursively(ks::GameObject& object, int layer);

}  // namespace kickstand
