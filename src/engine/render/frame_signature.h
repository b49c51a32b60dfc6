#pragma once
// A fingerprint of what the 3D scene of a frame shows: two frames with the same one look alike, so
// the second need not be drawn. Only what a camera draws or the sun's shadow map holds counts, and
// a placement counts to within what can be seen: half a pixel where it stands, or a fraction of a
// shadow texel for what casts a shadow. A display bike turning where no camera looks, or a chest
// bobbing by a tenth of a pixel far across the plaza, leaves the frame as it was. Not for use
// outside the renderer.

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/matrix4x4.h"
#include "engine/core/rect.h"
#include "engine/core/vector3.h"
#include "engine/render/camera.h"
#include "engine/render/frustum.h"

namespace ks {

struct FrameLighting;
struct DrawItem;

/// One camera as the fingerprint sees it.
struct SignatureView {
    Matrix4x4 worldToCamera;
    Matrix4x4 projection;
    Frustum frustum;
    Vector3 eye;
    Rect pixelRect;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color background;
    unsigned cullingMask = 0xFFFFFFFFu;
    /// The angle one pixel of the full-size frame spans (radians).
    float pixelAngle = 0.001f;

    static SignatureView Of(const Camera& camera);
};

/// What the frame's passes draw beyond the cameras' own: the fog's reach and the sun's shadow map.
struct SignatureReach {
    /// Nothing further from a camera is drawn (m).
    float drawDistance = 1000.0f;
    /// The eye the shadow map is fitted around, and the world size of one of its texels (m).
    Vector3 shadowEye;
    float shadowTexel = 0.1f;
};

/// The finest step a placement is told apart by (m): a standing bike's wheels creep by less.
inline constexpr float kFinestPlacementStep = 1.0f / 1024.0f;

/// The fingerprint of the light, the cameras and what they draw this frame.
uint64_t SceneSignature(const FrameLighting& lighting, const std::vector<SignatureView>& views,
                        const std::vector<DrawItem>& items, const SignatureReach& reach);

/// The step (m) an item's placement is told apart by, or a negative value when nothing of it is
/// drawn: no camera sees it and it casts no shadow into the map.
float PlacementStep(const FrameLighting& lighting, const std::vector<SignatureView>& views,
                    const DrawItem& item, const SignatureReach& reach);

}  // namespace ks
