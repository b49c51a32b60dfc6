/*
 * Paints textures pixel by pixel on the CPU: two tiling noise surfaces, a checkerboard, a gauge
 * face and its pointer. The noise comes from an integer hash of lattice coordinates and a seed, so
 * a surface does not depend on which thread fills which row. The Prepare functions start a surface
 * on another thread and file it under a key built from its arguments; the matching getter takes
 * that entry out, or makes the texture itself if there is none. A mutex guards the list they
 * share. Each texture is applied, then marked for release after upload, once its pixels are
 * complete.
 */
#include "engine/render/procedural_textures.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/vector2.h"
#include "engine/render/font.h"

namespace ks::ProceduralTextures {

namespace {

// Unsigned arithmetic wraps on overflow by definition, so negative coordinates and large products
// are valid here.
uint32_t Hash(int x, int y, uint32_t seed) {
    uint32_t h =
        static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
float Random01(int x, int y, uint32_t seed) {
    // Keeps 24 bits, which a float holds exactly; the result includes both 0 and 1.
    return static_cast<float>(Hash(x, y, seed) & 0xFFFFFFu) / static_cast<float>(0xFFFFFF);
}

/// Smooth value noise repeating every `period` lattice cells (so textures tile).
float TileNoise(float x, float y, int period, uint32_t seed) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float tx = x - static_cast<float>(x0), ty = y - static_cast<float>(y0);
    // The second modulo folds negative indices back into range: with period 8, -1 becomes 7 and 8
    // becomes 0, so opposite edges of the texture meet on the same lattice values.
    auto at = [&](int ix, int iy) {
        return Random01(((ix % period) + period) % period, ((iy % period) + period) % period, seed);
    };
    // These weights have zero slope at both ends of a cell, which hides the lattice lines that
    // plain linear blending would show.
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const float a = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float b = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return a + (b - a) * sy;
}

/// Runs rowFn(y) for every row, in bands on a few threads: each pixel of a noise texture depends
/// on its coordinates alone, and start-up waits for these fills.
template <class RowFn>
void ForEachRow(int rows, const RowFn& rowFn) {
    // hardware_concurrency() may return 0 when the count is unknown; the clamp turns that into the
    // single-threaded path.
    const int bands = std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, 4);
    if (bands == 1 || rows < 64) {
        for (int y = 0; y < rows; ++y) rowFn(y);
        return;
    }
    std::vector<std::jthread> workers;
    // Rounded up so that no row is left over: 100 rows in 3 bands give 34, 34 and 32.
    const int per = (rows + bands - 1) / bands;
    for (int b = 1; b < bands; ++b)
        workers.emplace_back([&rowFn, from = b * per, to = std::min(rows, (b + 1) * per)] {
            for (int y = from; y < to; ++y) rowFn(y);
        });
    // The calling thread fills the first band. The jthreads join when `workers` is destroyed, so
    // rowFn, held by reference, outlives them and every row is done on return.
    for (int y = 0; y < std::min(rows, per); ++y) rowFn(y);
}

/// Octaves of TileNoise over a texture of `size` pixels, in [0, 1].
float Fractal(int px, int py, int size, int baseCells, int octaves, uint32_t seed) {
    float sum = 0.0f, amp = 0.5f, norm = 0.0f;
    int cells = baseCells;
    for (int o = 0; o < octaves; ++o) {
        // The texture's width spans exactly `cells` lattice cells, which is also the noise period,
        // so each octave tiles by itself.
        const float scale = static_cast<float>(cells) / static_cast<float>(size);
        sum += amp * TileNoise(static_cast<float>(px) * scale, static_cast<float>(py) * scale, cells,
                               seed + static_cast<uint32_t>(o));
        norm += amp;
        amp *= 0.5f;
        cells *= 2;
    }
    // Four octaves weigh 0.5 + 0.25 + 0.125 + 0.0625 = 0.9375; dividing by that sum restores the 0
    // to 1 range.
    return sum / norm;
}

/// Alpha-blends c over the pixel.
void Blend(Texture2D& t, int x, int y, Color c) {
    // Clipping here lets Line and CenteredText run past the texture's edges.
    if (x < 0 || y < 0 || x >= t.width() || y >= t.height() || c.a <= 0.0f) return;
    const Color d = t.GetPixel(x, y);
    const float a = c.a + d.a * (1.0f - c.a);
    if (a <= 0.0f) return;
    // Stored colours are not premultiplied by alpha, hence the division by the combined alpha;
    // over a fully transparent pixel the new colour comes through unchanged.
    auto mix = [&](float s, float dv) { return (s * c.a + dv * d.a * (1.0f - c.a)) / a; };
    t.SetPixel(x, y, {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), a});
}

float SegmentDistance(Vector2 p, Vector2 a, Vector2 b) {
    const Vector2 ab = b - a;
    const float len2 = Vector2::Dot(ab, ab);
    // A segment of zero length counts as the point a, which avoids dividing by zero.
    const float t = len2 > 0.0f ? Mathf::Clamp01(Vector2::Dot(p - a, ab) / len2) : 0.0f;
    return Vector2::Distance(p, a + ab * t);
}

/// An anti-aliased thick line (pixel coordinates, y up).
void Line(Texture2D& t, Vector2 a, Vector2 b, float width, Color c) {
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - width)),
              x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + width));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - width)),
              y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + width));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const float d =
                SegmentDistance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, a, b);
            // Coverage fades over one pixel at the edge: for width 3 it is 1 at distance 1, 0.5 at
            // 1.5 and 0 at 2.
            const float cover = Mathf::Clamp01(width * 0.5f - d + 0.5f);
            if (cover > 0.0f) Blend(t, x, y, {c.r, c.g, c.b, c.a * cover});
        }
}

/// Draws text centred at a point using the default font's glyphs (skipped when there is no font).
void CenteredText(Texture2D& t, const std::string& text, Vector2 centre, int pixelSize, Color c) {
    const Font& font = Font::Default();
    if (!font.hasFaces()) return;
    std::vector<GlyphBitmap> glyphs;
    float width = 0.0f;
    // The first pass only measures, because centring needs the whole width and height before a
    // glyph is drawn.
    int top = 0, bottom = 0;
    for (char ch : text) {
        glyphs.push_back(font.Rasterize(static_cast<char32_t>(ch), pixelSize));
        width += glyphs.back().advance;
        top = std::max(top, glyphs.back().bearingY);
        bottom = std::min(bottom, glyphs.back().bearingY - glyphs.back().height);
    }
    float pen = centre.x - width * 0.5f;
    const float baseline = centre.y - static_cast<float>(top + bottom) * 0.5f;  // y up
    for (const GlyphBitmap& g : glyphs) {
        for (int gy = 0; gy < g.height; ++gy)
            for (int gx = 0; gx < g.width; ++gx) {
                const float cover = g.coverage[static_cast<std::size_t>(gy * g.width + gx)] / 255.0f;
                const int x = static_cast<int>(pen) + g.bearingX + gx;
                // Coverage rows run downwards while y runs up: with bearingY 10, row 0 lands 9
                // pixels above the baseline row and row 9 on it.
                const int y = static_cast<int>(baseline) + g.bearingY - 1 - gy;
                Blend(t, x, y, {c.r, c.g, c.b, c.a * cover});
            }
        pen += g.advance;
    }
}

std::shared_ptr<Texture2D> MakeAsphalt(int size, bool markings, uint32_t seed) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = "Asphalt";
    // Rows are disjoint pixels of the one image, so the bands write without meeting.
    ForEachRow(size, [&t, size, seed](int y) {
        for (int x = 0; x < size; ++x) {
            const float n = Fractal(x, y, size, 8, 4, seed);
            const float grit = Random01(x, y, seed + 99);
            // With n = 0.5 the base is 0.23; about 7 pixels in 100 rise to 0.30 and 4 in 100 drop
            // to 0.19.
            float v = 0.19f + 0.08f * n + (grit > 0.93f ? 0.07f : 0.0f) - (grit < 0.04f ? 0.04f : 0.0f);
            t->SetPixel(x, y, {v, v * 1.0f, v * 1.04f, 1.0f});
        }
    });
    // Must follow ForEachRow, since Blend reads the finished surface beneath the paint.
    if (markings) {
        const Color white{0.92f, 0.92f, 0.88f, 0.95f};
        auto stripe = [&](float u0, float u1, float v0, float v1, Color c) {
            for (int y = static_cast<int>(v0 * size); y < static_cast<int>(v1 * size); ++y)
                for (int x = static_cast<int>(u0 * size); x < static_cast<int>(u1 * size); ++x) {
                    const float wear = Fractal(x, y, size, 32, 2, seed + 7);
                    Blend(*t, x, y, {c.r, c.g, c.b, c.a * (0.75f + 0.25f * wear)});
                }
        };
        stripe(0.035f, 0.06f, 0.0f, 1.0f, white);
        stripe(0.94f, 0.965f, 0.0f, 1.0f, white);
        // Covers only half the tile in v, so the repeated texture shows dashes with gaps of equal
        // length.
        stripe(0.49f, 0.51f, 0.0f, 0.5f, {0.95f, 0.78f, 0.2f, 0.95f});
    }
    t->Apply();
    t->releaseAfterUpload = true;
    return t;
}

std::shared_ptr<Texture2D> MakeGrass(int size, uint32_t seed) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = "Grass";
    const Color dry{0.52f, 0.55f, 0.33f}, lush{0.30f, 0.45f, 0.22f}, dark{0.22f, 0.33f, 0.17f};
    ForEachRow(size, [&t, size, seed, dry, lush, dark](int y) {
        for (int x = 0; x < size; ++x) {
            const float patch = Fractal(x, y, size, 4, 3, seed);
            const float blade = Fractal(x, y, size, 64, 2, seed + 11);
            // Fully lush up to a patch value of 0.35, an even mix at 0.6 and fully dry from 0.85.
            Color c = Color::Lerp(lush, dry, Mathf::Clamp01((patch - 0.35f) * 2.0f));
            c = Color::Lerp(c, dark, (1.0f - blade) * 0.45f);
            c.a = 1.0f;
            t->SetPixel(x, y, c);
        }
    });
    t->Apply();
    t->releaseAfterUpload = true;
    return t;
}

// Surfaces started early on a worker (Prepare...), each taken by the first call that asks for it.
struct Prepared {
    std::string key;
    std::shared_future<std::shared_ptr<Texture2D>> made;
};
// Held while the list is read or changed, and released before TakeOrMake waits for or makes a
// texture.
std::mutex g_preparedMutex;
std::vector<Prepared> g_prepared;

std::string Key(const char* kind, int size, int variant, uint32_t seed) {
    // The spaces keep the numbers apart: size 12 with variant 3 and size 1 with variant 23 would
    // otherwise both read 123.
    return std::string(kind) + " " + std::to_string(size) + " " + std::to_string(variant) + " " +
           std::to_string(seed);
}

template <class Make>
void Prepare(std::string key, Make make) {
    const std::lock_guard<std::mutex> lock(g_preparedMutex);
    // A repeated request is dropped while the first still waits to be taken.
    for (const Prepared& p : g_prepared)
        if (p.key == key) return;
    // The async policy starts the work now; the default policy might defer it until get().
    // Destroying an entry that was not taken waits for its thread to finish.
    g_prepared.push_back({std::move(key), std::async(std::launch::async, make).share()});
}

template <class Make>
std::shared_ptr<Texture2D> TakeOrMake(const std::string& key, Make make) {
    std::shared_future<std::shared_ptr<Texture2D>> made;
    {
        const std::lock_guard<std::mutex> lock(g_preparedMutex);
        const auto it = std::find_if(g_prepared.begin(), g_prepared.end(),
                                     [&](const Prepared& p) { return p.key == key; });
        if (it != g_prepared.end()) {
            // Taking the entry out hands each prepared texture to one caller; a later call with
            // the same key makes a new one.
            made = std::move(it->made);
            g_prepared.erase(it);
        }
    }
    // get() blocks until the worker is done and rethrows its exception, if it threw one.
    return made.valid() ? made.get() : make();
}

}  // namespace

std::shared_ptr<Texture2D> Asphalt(int size, bool markings, uint32_t seed) {
    return TakeOrMake(Key("asphalt", size, markings, seed),
                      [&] { return MakeAsphalt(size, markings, seed); });
}

std::shared_ptr<Texture2D> Grass(int size, uint32_t seed) {
    return TakeOrMake(Key("grass", size, 0, seed), [&] { return MakeGrass(size, seed); });
}

void PrepareAsphalt(int size, bool markings, uint32_t seed) {
    // Captures by value because the lambda may run after this function has returned; the getters
    // finish with theirs before returning and can use references.
    Prepare(Key("asphalt", size, markings, seed), [=] { return MakeAsphalt(size, markings, seed); });
}

void PrepareGrass(int size, uint32_t seed) {
    Prepare(Key("grass", size, 0, seed), [=] { return MakeGrass(size, seed); });
}

int PreparedWaiting() {
    const std::lock_guard<std::mutex> lock(g_preparedMutex);
    // Counts entries not yet taken, whether or not their work has finished.
    return static_cast<int>(g_prepared.size());
}

std::shared_ptr<Texture2D> Checker(int size, int cells, Color a, Color b) {
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = "Checker";
    t->filterMode = FilterMode::Point;
    cells = std::max(cells, 1);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Integer division spreads an uneven size over the cells: 10 pixels in 4 cells give
            // widths 3, 2, 3 and 2.
            const int cx = x * cells / size, cy = y * cells / size;
            t->SetPixel(x, y, (cx + cy) % 2 == 0 ? a : b);
        }
    t->Apply();
    t->releaseAfterUpload = true;
    return t;
}

std::shared_ptr<Texture2D> DialFace(const DialSettings& s) {
    const int size = std::max(s.size, 32);
    auto t = std::make_shared<Texture2D>(size, size);
    t->name = "DialFace";
    t->wrapMode = TextureWrapMode::Clamp;
    const float r = static_cast<float>(size) * 0.5f;
    const Vector2 c{r, r};
    // Face with a soft rim.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d =
                Vector2::Distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, c);
            const float cover = Mathf::Clamp01(r - 1.0f - d);
            if (cover <= 0.0f) continue;
            // Zero out to 90% of the radius, then rising to 1; squaring it below softens the
            // start, so at 95% the rim colour has weight 0.25.
            const float rim = Mathf::Clamp01((d - r * 0.9f) / (r * 0.1f));
            Color col = Color::Lerp(s.face, Color(0.55f, 0.57f, 0.6f, 1.0f), rim * rim);
            col.a *= cover;
            t->SetPixel(x, y, col);
        }
    const int minor = std::max(s.minorPerMajor, 1);
    const float step = s.majorStep / static_cast<float>(minor);
    // Adding 0.5 rounds to nearest, so a quotient just under a whole number does not lose the last
    // tick. A maximum of 200 with step 10 gives 21 ticks, both ends included.
    const int count = static_cast<int>(std::floor(s.maxValue / step + 0.5f));
    for (int i = 0; i <= count; ++i) {
        const float value = static_cast<float>(i) * step;
        // Maps the value linearly onto the sweep: from -120 to 120 degrees, half the maximum gives
        // 0, straight up.
        const float angle =
            (s.startAngle + (s.endAngle - s.startAngle) * value / s.maxValue) * Mathf::Deg2Rad;
        const Vector2 dir{Mathf::Sin(angle), Mathf::Cos(angle)};  // clockwise from up
        const bool major = i % minor == 0;
        const Color col = value >= s.redFrom ? s.redZone : s.ticks;
        const float outer = r * 0.86f, inner = r * (major ? 0.72f : 0.79f);
        Line(*t, c + dir * inner, c + dir * outer, major ? size / 80.0f + 1.5f : size / 160.0f + 1.0f, col);
        if (major) {
            const std::string label = std::to_string(static_cast<int>(std::lround(value)));
            CenteredText(*t, label, c + dir * (r * 0.56f), std::max(8, size / 14), col);
        }
    }
    t->Apply();
    t->releaseAfterUpload = true;
    return t;
}

std::shared_ptr<Texture2D> Needle(int width, int height, Color color) {
    auto t = std::make_shared<Texture2D>(width, height);
    t->name = "Needle";
    t->wrapMode = TextureWrapMode::Clamp;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const Vector2 hub{w * 0.5f, h * 0.5f};
    // Tapered from the hub to the tip at the top, with a short tail below the hub.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Vector2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float along = (p.y - hub.y) / (h * 0.5f);  // -1 bottom .. 1 tip
            float half = 0.0f;
            // For width 20 the half-width falls from 5 pixels at the hub to 0.6 at the tip, which
            // keeps the point visible.
            if (along >= 0.0f)
                half = w * 0.22f * (1.0f - along) + 0.6f;
            else if (along > -0.25f)
                half = w * 0.22f;
            const float cover = Mathf::Clamp01(half - Mathf::Abs(p.x - hub.x) + 0.5f);
            if (cover > 0.0f) t->SetPixel(x, y, {color.r, color.g, color.b, color.a * cover});
            // The hub disc is blended after the pointer so that it lies on top; for width 20 its
            // radius is 8.4 pixels.
            const float hubD = Vector2::Distance(p, hub);
            const float hubCover = Mathf::Clamp01(w * 0.42f - hubD + 0.5f);
            if (hubCover > 0.0f) Blend(*t, x, y, {0.12f, 0.12f, 0.13f, hubCover});
        }
    t->Apply();
    t->releaseAfterUpload = true;
    return t;
}

}  // namespace ks::ProceduralTextures
