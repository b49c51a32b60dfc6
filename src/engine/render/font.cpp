/*
 * Opens font faces with FreeType and turns code points into coverage bitmaps, asking fontconfig
 * where the system's fonts are. Faces are kept in fallback order: Rasterize uses the first that
 * has the character, set to the wanted pixel size, while Metrics reads the first face alone. The
 * faces share one FreeType library and each remembers its last size, so even the const methods
 * change state inside FreeType, and calls on one font must not overlap between threads.
 */
#include "engine/render/font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cmath>

#include "engine/core/log.h"

namespace ks {

// ft stays null when FreeType fails to start; AddFace then refuses every file, which leaves a font
// without faces.
struct Font::Library {
    FT_Library ft = nullptr;
    Library() {
        if (FT_Init_FreeType(&ft) != 0) {
            Log::Error("text: FreeType failed to start; no text will be drawn");
            ft = nullptr;
        }
    }
    ~Library() {
        if (ft) FT_Done_FreeType(ft);
    }
};

struct Font::Face {
    FT_Face face = nullptr;
    int size = 0;  // pixel size last set
    ~Face() {
        if (face) FT_Done_Face(face);
    }
    void SetSize(int px) {
        if (size == px) return;
        size = px;
        // A face made only of fixed bitmaps cannot scale, so its first built-in size is used
        // whatever px asks for.
        if (FT_IS_SCALABLE(face)) {
            FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(px));
        } else if (face->num_fixed_sizes > 0) {
            FT_Select_Size(face, 0);
        }
    }
};

std::optional<FontFile> FindFontWithFontconfig(const FontQuery& q) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(q.family));
    if (q.language) {
        FcLangSet* langs = FcLangSetCreate();
        FcLangSetAdd(langs, reinterpret_cast<const FcChar8*>(q.language));
        FcPatternAddLangSet(pattern, FC_LANG, langs);
        FcLangSetDestroy(langs);
    }
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_MEDIUM);
    // These two calls apply the configured substitutions and fill in defaults; fontconfig expects
    // both before FcFontMatch.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<FontFile> out;
    FcChar8* file = nullptr;
    int index = 0;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        bool ok = true;
        if (q.mustHave) {
            // fontconfig always answers with something; only a face with the character will do.
            FcCharSet* charset = nullptr;
            ok = FcPatternGetCharSet(match, FC_CHARSET, 0, &charset) == FcResultMatch &&
                 FcCharSetHasChar(charset, static_cast<FcChar32>(q.mustHave));
        }
        // file points into match, so the path is copied into out before match is destroyed.
        if (ok) out = FontFile{reinterpret_cast<const char*>(file), index};
    }
    FcPatternDestroy(match);
    return out;
}

Font::Font() : library_(std::make_unique<Library>()) {}
Font::~Font() {
    faces_.clear();  // faces before the library
}

bool Font::AddFace(const std::string& path, int index) {
    if (!library_->ft) return false;
    auto face = std::make_unique<Face>();
    if (FT_New_Face(library_->ft, path.c_str(), index, &face->face) != 0) {
        Log::Warning("text: cannot open the font file \"" + path + "\"; skipping it");
        face->face = nullptr;
        return false;
    }
    faces_.push_back(std::move(face));
    files_.push_back(path);
    return true;
}

Font& Font::Default() {
    static const std::unique_ptr<Font> font = FromSystem(FindFontWithFontconfig);
    return *font;
}

std::unique_ptr<Font> Font::FromSystem(const FontFinder& find) {
    std::unique_ptr<Font> f(new Font());
    std::optional<FontFile> latin = find({"DejaVu Sans", "es", U'ñ'});
    // The second try drops the language and asks only for a face with an A, so a system without
    // the preferred font can still show basic Latin text.
    if (!latin) latin = find({"sans-serif", nullptr, U'A'});
    if (latin) {
        f->AddFace(latin->path, latin->index);
    } else {
        Log::Error("text: no sans-serif font found; install fonts-dejavu-core. No text will be drawn");
    }
    std::optional<FontFile> cjk;
    for (const char* family : {"WenQuanYi Micro Hei", "Noto Sans CJK SC", "sans-serif"}) {
        cjk = find({family, "zh-cn", U'\u5DF2'});
        if (cjk) break;
    }
    // A face that answers both queries is added only once. Path and index are both compared
    // because one collection file can hold several faces.
    if (!cjk) {
        Log::Warning(
            "text: no CJK font found (install fonts-wqy-microhei or a Noto CJK font); Chinese text will be "
            "drawn as boxes, Latin text is unaffected");
    } else if (!latin || cjk->path != latin->path || cjk->index != latin->index) {
        f->AddFace(cjk->path, cjk->index);
    }
    return f;
}

std::unique_ptr<Font> Font::FromFiles(const std::vector<std::string>& paths) {
    std::unique_ptr<Font> f(new Font());
    for (const std::string& p : paths) f->AddFace(p, 0);
    return f;
}

// Glyph index 0 means that the face lacks the character. When no face has it, face 0 is chosen so
// that its missing-glyph shape is drawn; -1 means there are no faces at all.
int Font::FaceFor(char32_t codepoint) const {
    for (std::size_t i = 0; i < faces_.size(); ++i)
        if (FT_Get_Char_Index(faces_[i]->face, codepoint) != 0) return static_cast<int>(i);
    return faces_.empty() ? -1 : 0;
}

bool Font::HasGlyph(char32_t codepoint) const {
    for (const auto& f : faces_)
        if (FT_Get_Char_Index(f->face, codepoint) != 0) return true;
    return false;
}

GlyphBitmap Font::Rasterize(char32_t codepoint, int pixelSize) const {
    GlyphBitmap out;
    const int fi = FaceFor(codepoint);
    // Here, and when loading fails, the caller gets an empty bitmap with a zero advance.
    if (fi < 0 || pixelSize <= 0) return out;
    Face& face = *faces_[static_cast<std::size_t>(fi)];
    face.SetSize(pixelSize);
    if (FT_Load_Char(face.face, codepoint, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) return out;
    const FT_GlyphSlot g = face.face->glyph;
    const FT_Bitmap& bm = g->bitmap;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.bearingX = g->bitmap_left;
    out.bearingY = g->bitmap_top;
    // FreeType gives the advance in 64ths of a pixel: 640 becomes 10.0.
    out.advance = static_cast<float>(g->advance.x) / 64.0f;
    out.coverage.resize(static_cast<std::size_t>(out.width * out.height));
    // Pixels are copied row by row because pitch, the step from one row to the next, can be larger
    // than the width, while coverage is packed without padding.
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.coverage[static_cast<std::size_t>(y * out.width + x)] = bm.buffer[y * bm.pitch + x];
    return out;
}

FontMetrics Font::Metrics(int pixelSize) const {
    FontMetrics m;
    // Without a face the metrics come from the size alone, so a layout still gets usable numbers:
    // size 20 gives an ascent of 16, a descent of 4 and a line height of 24.
    if (faces_.empty() || pixelSize <= 0) {
        m.ascent = static_cast<float>(pixelSize) * 0.8f;
        m.descent = static_cast<float>(pixelSize) * 0.2f;
        m.lineHeight = static_cast<float>(pixelSize) * 1.2f;
        return m;
    }
    Face& face = *faces_[0];
    face.SetSize(pixelSize);
    const FT_Size_Metrics& sm = face.face->size->metrics;
    m.ascent = static_cast<float>(sm.ascender) / 64.0f;
    // FreeType's descender is normally negative below the baseline, hence the sign change: -320
    // becomes 5.0.
    m.descent = -static_cast<float>(sm.descender) / 64.0f;
    m.lineHeight = static_cast<float>(sm.height) / 64.0f;
    return m;
}

}  // namespace ks
