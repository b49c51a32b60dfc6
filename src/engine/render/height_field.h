#pragma once
// A grid of heights over a rectangle centred on the origin: the ground of a scene.

#include <functional>
#include <vector>

namespace ks {

class HeightField {
public:
    HeightField() = default;
    /// samplesX x samplesZ heights (m) over sizeX x sizeZ metres; every height starts at 0.
    HeightField(float sizeX, float sizeZ, int samplesX, int samplesZ);
    /// Heights from a function of world x and z (m).
    static HeightField FromFunction(float sizeX, float sizeZ, int samplesX, int samplesZ,
                                    const std::function<float(float x, float z)>& height);

    float sizeX() const { return sizeX_; }
    float sizeZ() const { return sizeZ_; }
    int samplesX() const { return samplesX_; }
    int samplesZ() const { return samplesZ_; }
    float At(int ix, int iz) const { return heights_[static_cast<std::size_t>(iz * samplesX_ + ix)]; }
    void Set(int ix, int iz, float h) { heights_[static_cast<std::size_t>(iz * samplesX_ + ix)] = h; }
    /// World position of a sample (x, z in metres).
    float SampleX(int ix) const;
    float SampleZ(int iz) const;
    /// Bilinear height at world x, z; clamped at the edges.
    float HeightAt(float x, float z) const;

private:
    float sizeX_ = 0.0f;
    float sizeZ_ = 0.0f;
    int samplesX_ = 0;
    int samplesZ_ = 0;
    std::vector<float> heights_;
};

}  // namespace ks
