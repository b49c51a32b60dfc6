#include "scenes/prefabs/bike_preview_framing.h"

#include "engine/core/mathf.h"

namespace kickstand {

namespace {

constexpr int kRimSamples = 48;

ks::Vector3 PoseAt(const ks::Vector3& target, float distance, float elevationRad) {
    return target + ks::Vector3{0.0f, ks::Mathf::Sin(elevationRad), -ks::Mathf::Cos(elevationRad)} * distance;
}

/// Whether every sampled point of the volume's top and bottom rims lies inside the lens's view.
bool Fits(const PreviewVolume& v, const PreviewLens& lens, const ks::Vector3& eye,
          const ks::Vector3& target) {
    const ks::Vector3 forward = (target - eye).normalized();
    const ks::Vector3 right = ks::Vector3::Cross(ks::Vector3::up(), forward).normalized();
    const ks::Vector3 up = ks::Vector3::Cross(forward, right);
    const float tanY = ks::Mathf::Tan(lens.fieldOfView * 0.5f * ks::Mathf::Deg2Rad) * (1.0f - lens.margin);
    const float tanX = tanY * lens.narrowestAspect;
    for (const float y : {v.bottom, v.top})
        for (int i = 0; i < kRimSamples; ++i) {
            const float a = 2.0f * ks::Mathf::PI * static_cast<float>(i) / kRimSamples;
            const ks::Vector3 p{v.radius * ks::Mathf::Cos(a), y, v.radius * ks::Mathf::Sin(a)};
            const ks::Vector3 d = p - eye;
            const float z = ks::Vector3::Dot(d, forward);
            if (z <= 0.0f) return false;
            if (ks::Mathf::Abs(ks::Vector3::Dot(d, up)) > tanY * z) return false;
            if (ks::Mathf::Abs(ks::Vector3::Dot(d, right)) > tanX * z) return false;
        }
    return true;
}

/// The least distance at which the volume fits, looking at this target (bisection: fitting only gets
/// easier farther away).
float LeastDistance(const PreviewVolume& v, const PreviewLens& lens, const ks::Vector3& target) {
    const float elevation = lens.elevation * ks::Mathf::Deg2Rad;
    float near = v.radius, far = 40.0f;
    if (!Fits(v, lens, PoseAt(target, far, elevation), target)) return far;
    for (int i = 0; i < 40; ++i) {
        const float mid = (near + far) * 0.5f;
        (Fits(v, lens, PoseAt(target, mid, elevation), target) ? far : near) = mid;
    }
    return far;
}

}  // namespace

PreviewPose FramePreview(const PreviewVolume& volume, const PreviewLens& lens) {
    // The target height that lets the camera come closest frames the volume with even margins.
    constexpr int kHeights = 32;
    PreviewPose best{};
    float bestDistance = 0.0f;
    for (int i = 0; i <= kHeights; ++i) {
        const ks::Vector3 target{
            0.0f, ks::Mathf::Lerp(volume.bottom, volume.top, static_cast<float>(i) / kHeights), 0.0f};
        const float d = LeastDistance(volume, lens, target);
        if (i == 0 || d < bestDistance) {
            bestDistance = d;
            best = {PoseAt(target, d, lens.elevation * ks::Mathf::Deg2Rad), target};
        }
    }
    return best;
}

}  // namespace kickstand
