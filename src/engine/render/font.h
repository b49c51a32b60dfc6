#pragma once
// Fonts found through fontconfig and rasterised by FreeType: a Latin face first, then a CJK face
// for the Chinese text the game shows. Glyphs missing from every face fall back to the first.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ks {

/// A rasterised glyph: an 8-bit coverage bitmap (rows top first) and its metrics in pixels.
struct GlyphBitmap {
    int width = 0;
    int height = 0;
    int bearingX = 0;  // from the pen to the bitmap's left edge
    int bearingY = 0;  // from the baseline up to the bitmap's top edge
    float advance = 0.0f;
    std::vector<uint8_t> coverage;
};

/// Line metrics of a face at one pixel size.
struct FontMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;  // positive, below the baseline
    float lineHeight = 0.0f;
};

/// A font face on disk: the file and the face's index inside it.
struct FontFile {
    std::string path;
    int index = 0;
};

/// What the game asks for: a family, optionally a language, and one character the face must have.
struct FontQuery {
    const char* family = "sans-serif";
    const char* language = nullptr;
    char32_t mustHave = 0;
};

/// Finds installed fonts; fontconfig on the desktop, a stand-in in tests.
using FontFinder = std::function<std::optional<FontFile>(const FontQuery&)>;
/// fontconfig's best match for the query, if it has the required character.
std::optional<FontFile> FindFontWithFontconfig(const FontQuery& query);

class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    /// The game's font: fontconfig's best sans-serif face plus a CJK face when one is installed.
    /// Logs once what is missing; never null, but may have no faces (then nothing is drawn).
    static Font& Default();
    /// The game's font as `find` finds it: a Latin face with Spanish accents first, then a CJK face.
    /// Logs an error when there is no Latin face and a warning when there is no CJK face.
    static std::unique_ptr<Font> FromSystem(const FontFinder& find);
    /// A font from explicit files (tests, or a shipped font); missing files are logged and skipped.
    static std::unique_ptr<Font> FromFiles(const std::vector<std::string>& paths);

    bool hasFaces() const { return !faces_.empty(); }
    /// True when some face has a glyph for this code point.
    bool HasGlyph(char32_t codepoint) const;
    GlyphBitmap Rasterize(char32_t codepoint, int pixelSize) const;
    FontMetrics Metrics(int pixelSize) const;
    /// Files of the faces in fallback order.
    const std::vector<std::string>& files() const { return files_; }

private:
    Font();
    bool AddFace(const std::string& path, int index);
    struct Face;
    int FaceFor(char32_t codepoint) const;

    struct Library;
    std::unique_ptr<Library> library_;
    std::vector<std::unique_ptr<Face>> faces_;
    std::vector<std::string> files_;
};

}  // namespace ks
