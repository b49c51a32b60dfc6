/*
 * Keeps a grid of ground heights and converts between grid indices and world positions.
 * FromFunction asks a function for the height at each sample's position; HeightAt goes the other
 * way, finding the cell under a point and blending its four corners.
 */
#include "engine/render/height_field.h"

#include <algorithm>
#include <cmath>

namespace ks {

// At least two samples each way, because the spacing divides by the count minus one.
HeightField::HeightField(float sizeX, float sizeZ, int samplesX, int samplesZ)
    : sizeX_(sizeX),
      sizeZ_(sizeZ),
      samplesX_(std::max(samplesX, 2)),
      samplesZ_(std::max(samplesZ, 2)),
      heights_(static_cast<std::size_t>(samplesX_ * samplesZ_), 0.0f) {}

HeightField HeightField::FromFunction(float sizeX, float sizeZ, int samplesX, int samplesZ,
                                      const std::function<float(float, float)>& height) {
    HeightField f(sizeX, sizeZ, samplesX, samplesZ);
    for (int iz = 0; iz < f.samplesZ_; ++iz)
        for (int ix = 0; ix < f.samplesX_; ++ix) f.Set(ix, iz, height(f.SampleX(ix), f.SampleZ(iz)));
    return f;
}

float HeightField::SampleX(int ix) const {
    return -0.5f * sizeX_ + sizeX_ * static_cast<float>(ix) / static_cast<float>(samplesX_ - 1);
}
float HeightField::SampleZ(int iz) const {
    return -0.5f * sizeZ_ + sizeZ_ * static_cast<float>(iz) / static_cast<float>(samplesZ_ - 1);
}

float HeightField::HeightAt(float x, float z) const {
    if (heights_.empty()) return 0.0f;
    // With 5 samples over 8 m, x = 3 gives (0.375 + 0.5) * 4 = 3.5, halfway through cell 3.
    const float fx = std::clamp((x / sizeX_ + 0.5f) * static_cast<float>(samplesX_ - 1), 0.0f,
                                static_cast<float>(samplesX_ - 1));
    const float fz = std::clamp((z / sizeZ_ + 0.5f) * static_cast<float>(samplesZ_ - 1), 0.0f,
                                static_cast<float>(samplesZ_ - 1));
    // Stops at the last cell so that x0 + 1 exists: at the far edge of those 5 samples x0 is 3 and
    // tx is 1.
    const int x0 = std::min(static_cast<int>(fx), samplesX_ - 2);
    const int z0 = std::min(static_cast<int>(fz), samplesZ_ - 2);
    const float tx = fx - static_cast<float>(x0), tz = fz - static_cast<float>(z0);
    const float a = At(x0, z0) + (At(x0 + 1, z0) - At(x0, z0)) * tx;
    const float b = At(x0, z0 + 1) + (At(x0 + 1, z0 + 1) - At(x0, z0 + 1)) * tx;
    return a + (b - a) * tz;
}

}  // namespace ks
