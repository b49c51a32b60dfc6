/*
 * Finds which springs push by elimination: it starts with those whose rhs is positive, solves them
 * as one linear system, drops those that come out negative and solves again. The set only shrinks,
 * so n passes are enough to settle it. SolveActive writes just the entries of active springs; the
 * caller zeroes the others.
 */
#include "engine/physics/coupled_springs.h"

#include <array>
#include <cmath>

namespace ks::physics {

namespace {

constexpr size_t kMax = 16;

/// Gaussian elimination with partial pivoting on the active rows; false when singular.
bool SolveActive(std::span<const float> w, std::span<const float> s, std::span<const float> rhs,
                 const std::array<bool, kMax>& active, size_t n, std::span<float> out) {
    // Maps the packed rows to springs: active {1, 0, 1} gives index {0, 2} and m = 2.
    std::array<size_t, kMax> index{};
    size_t m = 0;
    for (size_t i = 0; i < n; ++i)
        if (active[i]) index[m++] = i;
    std::array<double, kMax*(kMax + 1)> a{};
    const size_t cols = m + 1;
    for (size_t r = 0; r < m; ++r) {
        const size_t i = index[r];
        for (size_t c = 0; c < m; ++c)
            a[r * cols + c] = (r == c ? 1.0 : 0.0) + double(s[i]) * w[i * n + index[c]];
        a[r * cols + m] = rhs[i];
    }
    for (size_t c = 0; c < m; ++c) {
        size_t pivot = c;
        for (size_t r = c + 1; r < m; ++r)
            if (std::abs(a[r * cols + c]) > std::abs(a[pivot * cols + c])) pivot = r;
        // Returns before out is written, so the caller can fill in its fallback.
        if (std::abs(a[pivot * cols + c]) < 1e-12) return false;
        if (pivot != c)
            for (size_t k = 0; k < cols; ++k) std::swap(a[c * cols + k], a[pivot * cols + k]);
        for (size_t r = c + 1; r < m; ++r) {
            const double f = a[r * cols + c] / a[c * cols + c];
            for (size_t k = c; k < cols; ++k) a[r * cols + k] -= f * a[c * cols + k];
        }
    }
    // Runs from the last row up, because each row needs the results of the rows below it.
    for (size_t r = m; r-- > 0;) {
        double v = a[r * cols + m];
        for (size_t c = r + 1; c < m; ++c) v -= a[r * cols + c] * out[index[c]];
        out[index[r]] = static_cast<float>(v / a[r * cols + r]);
    }
    return true;
}

}  // namespace

void SolvePushingSprings(std::span<const float> response, std::span<const float> stiffness,
                         std::span<const float> rhs, std::span<float> impulses) {
    const size_t n = std::min(impulses.size(), kMax);
    std::array<bool, kMax> active{};
    for (size_t i = 0; i < n; ++i) {
        active[i] = rhs[i] > 0.0f;
        impulses[i] = 0.0f;
    }
    for (size_t pass = 0; pass < n; ++pass) {
        if (!SolveActive(response, stiffness, rhs, active, n, impulses)) {
            // Degenerate coupling: each spring on its own.
            for (size_t i = 0; i < n; ++i) {
                const double d = 1.0 + double(stiffness[i]) * response[i * n + i];
                impulses[i] = active[i] && d > 0.0 ? static_cast<float>(rhs[i] / d) : 0.0f;
            }
        }
        bool dropped = false;
        for (size_t i = 0; i < n; ++i) {
            // With stiffness 1, every response 1 and rhs (3, 1), the first pass gives 5/3 and
            // -1/3. The second spring is dropped, and the next pass gives the first one 3/2.
            if (active[i] && impulses[i] < 0.0f) {
                active[i] = false;
                dropped = true;
            }
            if (!active[i]) impulses[i] = 0.0f;
        }
        if (!dropped) return;
    }
}

}  // namespace ks::physics
