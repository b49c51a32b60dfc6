/*
 * Reads the Level's terrain description from JSON and turns it into a regular grid of heights.
 * Parsing replaces or drops bad values and gathers the errors, so that a usable LevelTerrainData
 * comes back even from a faulty file. The LevelGround constructor then lays regions, roads and
 * pads over the base height in that order, each weighted by SmoothFade, so later layers override
 * earlier ones where they overlap. After that the grid is only read, through HeightAt.
 */
#include "scenes/level/level_terrain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/json_file.h"
#include "engine/core/log.h"
#include "engine/core/mathf.h"

namespace kickstand {

namespace {

// Limits each side of the grid, whose sample count grows with the square of the extent: at 2 m
// spacing the limit already means 10001 samples a side. The error text in ParseLevelTerrain
// repeats the value as 20 km.
constexpr float kLargestExtent = 20000.0f;

// Weight of a shape at a distance outside its edge: 1 on or within the edge, 0 from width onwards,
// and a smooth curve between that is level at both ends, so the ground gets no crease. With a
// width of 10, a distance of 2.5 gives t = 0.75 and a weight of about 0.84. A width of 0 makes a
// hard edge.
float SmoothFade(float distance, float width) {
    if (distance <= 0.0f) return 1.0f;
    if (width <= 0.0f || distance >= width) return 0.0f;
    const float t = 1.0f - distance / width;
    return t * t * (3.0f - 2.0f * t);
}

// Distance from p to the outline, negative inside.
float SignedDistance(const std::vector<ks::Vector2>& outline, ks::Vector2 p) {
    // Holds the squared distance until the end, which saves a root per edge.
    float best = 1e30f;
    bool inside = false;
    // j starts at the last point, so the closing edge is included and the outline need not repeat
    // its first point. The outline must not be empty; the parser keeps only those with 3 points or
    // more.
    for (std::size_t i = 0, j = outline.size() - 1; i < outline.size(); j = i++) {
        const ks::Vector2 a = outline[j], b = outline[i];
        const float ex = b.x - a.x, ez = b.y - a.y;
        const float len2 = ex * ex + ez * ez;
        const float t =
            len2 > 0.0f ? std::clamp(((p.x - a.x) * ex + (p.y - a.y) * ez) / len2, 0.0f, 1.0f) : 0.0f;
        const float dx = p.x - (a.x + ex * t), dz = p.y - (a.y + ez * t);
        best = std::min(best, dx * dx + dz * dz);
        // Even-odd test: each edge crossed on the way towards +x flips the state. An edge counts
        // only if its ends lie on different sides of p.y, which also rules out a zero divisor for
        // level edges.
        if ((a.y > p.y) != (b.y > p.y) && p.x < a.x + (p.y - a.y) / (b.y - a.y) * ex) inside = !inside;
    }
    const float d = std::sqrt(best);
    return inside ? -d : d;
}

// Depends on the two grid numbers alone, so the ground comes out the same on every build. The
// arithmetic is unsigned because its overflow wraps by definition; the low 16 bits are then mapped
// from 0 ... 65535 to -1 ... 1.
float Hash(int x, int z) {
    unsigned h = static_cast<unsigned>(x) * 374761393u + static_cast<unsigned>(z) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f * 2.0f - 1.0f;
}

// Smooth value noise in -1 ... 1 with features about `scale` metres across.
float Undulation(float x, float z, float scale) {
    const float fx = x / scale, fz = z / scale;
    // floor and not a plain cast, which would round negative values towards zero: x = -35 at scale
    // 70 is -0.5, which belongs to cell -1 at a fraction of 0.5.
    const int ix = static_cast<int>(std::floor(fx)), iz = static_cast<int>(std::floor(fz));
    const float tx = fx - static_cast<float>(ix), tz = fz - static_cast<float>(iz);
    // Eased fractions make the slope zero at the cell borders, so neighbouring cells join without
    // a visible edge.
    const float sx = tx * tx * (3 - 2 * tx), sz = tz * tz * (3 - 2 * tz);
    const float a = Hash(ix, iz), b = Hash(ix + 1, iz), c = Hash(ix, iz + 1), d = Hash(ix + 1, iz + 1);
    return ks::Mathf::Lerp(ks::Mathf::Lerp(a, b, sx), ks::Mathf::Lerp(c, d, sx), sz);
}

float RegionHeight(const TerrainRegion& r, float x, float z) {
    float h = r.height;
    if (r.incline) {
        const ks::Vector3 a = r.incline->from, b = r.incline->to;
        const float ex = b.x - a.x, ez = b.z - a.z, len2 = ex * ex + ez * ez;
        // How far the point lies along the incline, seen from above and held to its ends: from y =
        // 10 to y = 30 the middle is at 20, and ground beyond the upper end stays at 30.
        const float t = len2 > 0.0f ? std::clamp(((x - a.x) * ex + (z - a.z) * ez) / len2, 0.0f, 1.0f) : 0.0f;
        h = a.y + (b.y - a.y) * t;
    }
    // The two waves together reach at most 1.4 times the roughness, so 0.5 moves the ground by up
    // to 0.7 m either way.
    if (r.roughness > 0.0f) h += r.roughness * (Undulation(x, z, 70.0f) + 0.4f * Undulation(x, z, 23.0f));
    return h;
}

ks::Vector3 ReadPoint(const ks::JsonReader& r) {
    const std::vector<ks::JsonReader> c = r.Elements();
    if (c.size() != 3) {
        r.AddError("", "expected [x, y, z]");
        return {};
    }
    return {c[0].AsNumber(), c[1].AsNumber(), c[2].AsNumber()};
}

// A required member [x, y, z].
ks::Vector3 ReadPointField(const ks::JsonReader& r, std::string_view key) {
    const std::vector<ks::JsonReader> c = r.Array(key);
    if (c.size() != 3) {
        r.AddError(key, "expected [x, y, z]");
        return {};
    }
    return {c[0].AsNumber(), c[1].AsNumber(), c[2].AsNumber()};
}

// Reports a bad value and goes on with the fallback, so one wrong number does not cost the rest of
// the file.
float ReadPositive(const ks::JsonReader& r, std::string_view key, float fallback) {
    const float v = r.Number(key, fallback);
    if (v > 0.0f) return v;
    r.AddError(key, "must be positive");
    return fallback;
}

float ReadNotNegative(const ks::JsonReader& r, std::string_view key, float fallback) {
    const float v = r.Number(key, fallback);
    if (v >= 0.0f) return v;
    r.AddError(key, "must not be negative");
    return fallback;
}

TerrainRegion ReadRegion(const ks::JsonReader& r) {
    TerrainRegion region;
    region.name = r.String("name");
    for (const ks::JsonReader& p : r.Array("outline")) {
        const std::vector<ks::JsonReader> c = p.Elements();
        if (c.size() != 2) {
            p.AddError("", "expected [x, z]");
            continue;
        }
        // The outline is a plan view: the vector's y holds the world's z.
        region.outline.emplace_back(c[0].AsNumber(), c[1].AsNumber());
    }
    // Malformed points were left out above, so they can bring an outline under the minimum;
    // ParseLevelTerrain then drops the region.
    if (region.outline.size() < 3) r.AddError("outline", "needs at least 3 points");
    if (auto incline = r.FindObject("incline")) {
        region.incline = TerrainIncline{ReadPointField(*incline, "from"), ReadPointField(*incline, "to")};
    } else {
        // The height is asked for only without an incline, which sets the height itself.
        region.height = r.Number("height");
    }
    region.blend = ReadNotNegative(r, "blend", region.blend);
    region.roughness = ReadNotNegative(r, "roughness", 0.0f);
    return region;
}

}  // namespace

LevelTerrainData ParseLevelTerrain(std::string_view text, std::string_view source) {
    LevelTerrainData data;
    ks::Result<nlohmann::json> doc = ks::JsonFile::Parse(text, source);
    if (!doc) {
        ks::Log::Error(doc.error() + "; the Level's ground is flat");
        return data;
    }
    const ks::JsonReader r(*doc, std::string(source));
    const ks::JsonReader extent = r.Object("extent");
    data.xMin = extent.Number("xMin", data.xMin);
    data.xMax = extent.Number("xMax", data.xMax);
    data.zMin = extent.Number("zMin", data.zMin);
    data.zMax = extent.Number("zMax", data.zMax);
    // The comparisons are negated so that equal limits fail as well as reversed ones. A refused
    // extent becomes a square of 200 m about the origin.
    if (!(data.xMax > data.xMin) || !(data.zMax > data.zMin) || data.xMax - data.xMin > kLargestExtent ||
        data.zMax - data.zMin > kLargestExtent) {
        extent.AddError("", "needs xMin < xMax and zMin < zMax, at most 20 km apart");
        data.xMin = data.zMin = -100.0f;
        data.xMax = data.zMax = 100.0f;
    }
    data.spacing = ReadPositive(r, "spacing", data.spacing);
    if (data.spacing < 0.5f) {
        r.AddError("spacing", "must be at least 0.5");
        // A spacing that is too fine goes back to 2 m and is not raised to the minimum: 0.2
        // becomes 2, not 0.5.
        data.spacing = 2.0f;
    }
    data.baseHeight = r.Number("baseHeight", 0.0f);
    // Left empty when the key is missing, which BuildLevel takes as no sea; a level of 0 is a real
    // sea.
    if (r.Has("seaLevel")) data.seaLevel = r.Number("seaLevel", 0.0f);
    for (const ks::JsonReader& region : r.ArrayOrEmpty("regions")) {
        TerrainRegion read = ReadRegion(region);
        if (read.outline.size() >= 3) data.regions.push_back(std::move(read));
    }
    for (const ks::JsonReader& road : r.ArrayOrEmpty("roads")) {
        TerrainRoad read;
        read.name = road.String("name");
        for (const ks::JsonReader& p : road.Array("points")) read.points.push_back(ReadPoint(p));
        read.width = ReadPositive(road, "width", read.width);
        read.shoulder = ReadNotNegative(road, "shoulder", read.shoulder);
        if (read.points.size() < 2)
            road.AddError("points", "needs at least 2 points");
        else
            data.roads.push_back(std::move(read));
    }
    for (const ks::JsonReader& pad : r.ArrayOrEmpty("pads")) {
        TerrainPad read;
        read.name = pad.String("name");
        read.centre = ReadPointField(pad, "centre");
        read.radius = ReadNotNegative(pad, "radius", read.radius);
        read.blend = ReadNotNegative(pad, "blend", read.blend);
        data.pads.push_back(std::move(read));
    }
    r.LogErrors();
    return data;
}

LevelTerrainData LoadLevelTerrain(std::string_view resource) {
    ks::Result<std::string> text = ks::Resources::ReadText(resource);
    if (!text) {
        ks::Log::Error(text.error() + "; the Level's ground is flat");
        return LevelTerrainData{};
    }
    return ParseLevelTerrain(*text, resource);
}

// The sample counts include both edges: 200 m at 2 m spacing gives 101. An extent that is not a
// whole number of spacings is cut short at the last full one.
LevelGround::LevelGround(const LevelTerrainData& data)
    : xMin_(data.xMin),
      zMin_(data.zMin),
      spacing_(data.spacing),
      samplesX_(static_cast<int>(std::floor((data.xMax - data.xMin) / data.spacing)) + 1),
      samplesZ_(static_cast<int>(std::floor((data.zMax - data.zMin) / data.spacing)) + 1),
      heights_(static_cast<std::size_t>(samplesX_) * static_cast<std::size_t>(samplesZ_), data.baseHeight) {
    const auto sampleX = [&](int ix) { return xMin_ + spacing_ * static_cast<float>(ix); };
    const auto sampleZ = [&](int iz) { return zMin_ + spacing_ * static_cast<float>(iz); };
    // The samples a box of world coordinates covers, clamped to the grid.
    const auto range = [&](float lo, float hi, float origin, int count) {
        // Rounds outwards so that no covered sample is missed: with the origin at -100 and 2 m
        // spacing, -7 ... 5 gives samples 46 to 53. Extra samples at the rim get a weight of 0
        // later.
        const int a = std::max(0, static_cast<int>(std::floor((lo - origin) / spacing_)));
        const int b = std::min(count - 1, static_cast<int>(std::ceil((hi - origin) / spacing_)));
        return std::pair{a, b};
    };

    for (const TerrainRegion& region : data.regions) {
        float x0 = 1e30f, x1 = -1e30f, z0 = 1e30f, z1 = -1e30f;
        for (ks::Vector2 p : region.outline) {
            x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), z0 = std::min(z0, p.y), z1 = std::max(z1, p.y);
        }
        const auto [ix0, ix1] = range(x0 - region.blend, x1 + region.blend, xMin_, samplesX_);
        const auto [iz0, iz1] = range(z0 - region.blend, z1 + region.blend, zMin_, samplesZ_);
        for (int iz = iz0; iz <= iz1; ++iz)
            for (int ix = ix0; ix <= ix1; ++ix) {
                const float x = sampleX(ix), z = sampleZ(iz);
                const float w = SmoothFade(SignedDistance(region.outline, {x, z}), region.blend);
                if (w <= 0.0f) continue;
                float& h = heights_[static_cast<std::size_t>(iz) * samplesX_ + ix];
                // Moves the height towards the region's by the weight: from 10 towards 20 at 0.25
                // gives 12.5. A later region starts from what earlier ones left, so their order in
                // the file matters.
                h += (RegionHeight(region, x, z) - h) * w;
            }
    }

    // Each sample takes the road that holds it most firmly (the nearest one where roads meet); where
    // several hold it fully, the first listed.
    std::vector<float> roadWeight(heights_.size(), 0.0f), roadHeight(heights_.size(), 0.0f);
    std::vector<float> roadDistance(heights_.size(), 1e30f);
    std::vector<int> roadOwner(heights_.size(), -1);
    for (std::size_t r = 0; r < data.roads.size(); ++r) {
        const TerrainRoad& road = data.roads[r];
        const int owner = static_cast<int>(r);
        // Half the width is held fully and the shoulder fades out: with a width of 8 and a
        // shoulder of 6, a sample 7 m from the centre line is 3 m into the shoulder and gets a
        // weight of 0.5.
        const float half = road.width * 0.5f, reach = half + road.shoulder;
        for (std::size_t s = 0; s + 1 < road.points.size(); ++s) {
            const ks::Vector3 a = road.points[s], b = road.points[s + 1];
            const auto [ix0, ix1] =
                range(std::min(a.x, b.x) - reach, std::max(a.x, b.x) + reach, xMin_, samplesX_);
            const auto [iz0, iz1] =
                range(std::min(a.z, b.z) - reach, std::max(a.z, b.z) + reach, zMin_, samplesZ_);
            const float ex = b.x - a.x, ez = b.z - a.z, len2 = ex * ex + ez * ez;
            for (int iz = iz0; iz <= iz1; ++iz)
                for (int ix = ix0; ix <= ix1; ++ix) {
                    const float x = sampleX(ix), z = sampleZ(iz);
                    const float t =
                        len2 > 0.0f ? std::clamp(((x - a.x) * ex + (z - a.z) * ez) / len2, 0.0f, 1.0f) : 0.0f;
                    const float dx = x - (a.x + ex * t), dz = z - (a.z + ez * t);
                    const float distance = std::sqrt(dx * dx + dz * dz);
                    const float w = SmoothFade(distance - half, road.shoulder);
                    const std::size_t i = static_cast<std::size_t>(iz) * samplesX_ + ix;
                    // Within a road the nearest stretch counts; a later road never takes ground an
                    // earlier one holds fully (shared stretches keep the first road's profile).
                    const bool take = roadOwner[i] == owner ? distance < roadDistance[i]
                                                            : w > roadWeight[i] && roadWeight[i] < 1.0f;
                    if (take && w > 0.0f) {
                        roadWeight[i] = w;
                        roadHeight[i] = a.y + (b.y - a.y) * t;
                        roadDistance[i] = distance;
                        roadOwner[i] = owner;
                    }
                }
        }
    }
    // Applied once after every road has competed, so the overlapping stretches at a bend do not
    // pull the same sample twice.
    for (std::size_t i = 0; i < heights_.size(); ++i)
        if (roadWeight[i] > 0.0f) heights_[i] += (roadHeight[i] - heights_[i]) * roadWeight[i];

    // Pads come last and so flatten regions and roads alike to the centre's height within their
    // radius.
    for (const TerrainPad& pad : data.pads) {
        const float reach = pad.radius + pad.blend;
        const auto [ix0, ix1] = range(pad.centre.x - reach, pad.centre.x + reach, xMin_, samplesX_);
        const auto [iz0, iz1] = range(pad.centre.z - reach, pad.centre.z + reach, zMin_, samplesZ_);
        for (int iz = iz0; iz <= iz1; ++iz)
            for (int ix = ix0; ix <= ix1; ++ix) {
                const float dx = sampleX(ix) - pad.centre.x, dz = sampleZ(iz) - pad.centre.z;
                const float w = SmoothFade(std::sqrt(dx * dx + dz * dz) - pad.radius, pad.blend);
                float& h = heights_[static_cast<std::size_t>(iz) * samplesX_ + ix];
                h += (pad.centre.y - h) * w;
            }
    }
}

float LevelGround::HeightAt(float x, float z) const {
    // Positions off the grid are moved to its edge, so the ground goes on level with the height
    // there.
    const float fx = std::clamp((x - xMin_) / spacing_, 0.0f, static_cast<float>(samplesX_ - 1));
    const float fz = std::clamp((z - zMin_) / spacing_, 0.0f, static_cast<float>(samplesZ_ - 1));
    // Stops one cell early because the sample after it is read too: with 101 samples, the far edge
    // at 100 becomes cell 99 with a fraction of 1, which yields exactly the last sample.
    const int ix = std::min(static_cast<int>(fx), samplesX_ - 2),
              iz = std::min(static_cast<int>(fz), samplesZ_ - 2);
    const float tx = fx - static_cast<float>(ix), tz = fz - static_cast<float>(iz);
    const float a = At(ix, iz), b = At(ix + 1, iz), c = At(ix, iz + 1), d = At(ix + 1, iz + 1);
    return (a + (b - a) * tx) * (1 - tz) + (c + (d - c) * tx) * tz;
}

}  // namespace kickstand
