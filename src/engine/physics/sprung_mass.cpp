#include "engine/physics/sprung_mass.h"

#include <cmath>

namespace ks::physics {

namespace {

/// Determinant of a 3 x 3 matrix stored row by row.
double Det3(const double m[9]) {
    return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
           m[2] * (m[3] * m[7] - m[4] * m[6]);
}

/// The least-norm shares with the given rows of constraints (1, x, z): shares = Aᵀ (A Aᵀ)⁻¹ b, where
/// b = (M, 0, 0) since positions are relative to the centre of mass. False when the rows are dependent.
bool LeastNormShares(std::span<const Vector2> p, float totalMass, bool useX, bool useZ,
                     std::span<float> out) {
    const size_t n = p.size();
    auto row = [&](int r, size_t i) -> double {
        if (r == 0) return 1.0;
        if (r == 1) return useX ? p[i].x : (useZ ? p[i].y : 0.0);
        return p[i].y;
    };
    const int rows = 1 + (useX ? 1 : 0) + (useZ ? 1 : 0);
    double aat[9] = {};
    for (int a = 0; a < rows; ++a)
        for (int b = 0; b < rows; ++b)
            for (size_t i = 0; i < n; ++i) aat[a * 3 + b] += row(a, i) * row(b, i);
    for (int d = rows; d < 3; ++d) aat[d * 3 + d] = 1.0;
    const double det = Det3(aat);
    if (std::abs(det) < 1e-9 * std::pow(aat[0] + aat[4] + aat[8], 3)) return false;
    // y = (A Aᵀ)⁻¹ b with b = (M, 0, 0): the first column of the inverse times M.
    const double y[3] = {(aat[4] * aat[8] - aat[5] * aat[7]) / det * totalMass,
                         -(aat[3] * aat[8] - aat[5] * aat[6]) / det * totalMass,
                         (aat[3] * aat[7] - aat[4] * aat[6]) / det * totalMass};
    for (size_t i = 0; i < n; ++i) {
        double share = 0.0;
        for (int r = 0; r < rows; ++r) share += row(r, i) * y[r];
        out[i] = static_cast<float>(share);
    }
    return true;
}

}  // namespace

void ShareByLeverRule(std::span<const Vector2> positions, float totalMass, std::span<float> shares) {
    const size_t n = positions.size();
    if (n == 0) return;
    // Supports in a line (a bike's two wheels) leave one direction undetermined: drop it.
    float spreadX = 0.0f, spreadZ = 0.0f;
    for (size_t i = 1; i < n; ++i) {
        spreadX = std::fmax(spreadX, std::fabs(positions[i].x - positions[0].x));
        spreadZ = std::fmax(spreadZ, std::fabs(positions[i].y - positions[0].y));
    }
    const float scale = std::fmax(std::fmax(spreadX, spreadZ), 1e-6f);
    const bool useX = spreadX > 1e-3f * scale, useZ = spreadZ > 1e-3f * scale;
    if (!LeastNormShares(positions, totalMass, useX, useZ, shares) &&
        !LeastNormShares(positions, totalMass, spreadX >= spreadZ, spreadZ > spreadX, shares)) {
        for (float& s : shares) s = totalMass / static_cast<float>(n);
        return;
    }
    // A centre of mass beyond the supports asks the far ones to pull down: they carry nothing instead.
    float sum = 0.0f;
    for (float& s : shares) {
        s = std::fmax(s, 0.0f);
        sum += s;
    }
    if (sum <= 0.0f) {
        for (float& s : shares) s = totalMass / static_cast<float>(n);
        return;
    }
    for (float& s : shares) s *= totalMass / sum;
}

}  // namespace ks::physics
