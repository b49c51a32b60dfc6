/*
 * Decodes UTF-8 text, breaks it into lines and places a textured quad for each visible glyph.
 * BreakLines copies the characters that are kept into one flat buffer and describes lines as
 * ranges of it; LayoutText then measures the block, aligns it in the rectangle and walks the
 * ranges with a pen. Both use buffers kept per thread, and glyph sizes come from the atlas.
 * MeasureText runs the same layout and keeps only the size.
 */
#include "engine/render/text_layout.h"

#include <cmath>

#include "engine/render/utf8.h"

namespace ks {

namespace {

bool IsCjk(char32_t c) {
    return (c >= 0x3000 && c <= 0x9FFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

/// One line: a range of the flat buffer of laid-out characters.
struct Line {
    std::size_t begin = 0;
    // One past the last character; an empty line has end == begin.
    std::size_t end = 0;
    float width = 0.0f;
};

/// Reused by every layout so that text drawn each frame allocates nothing once warm.
struct Scratch {
    std::u32string text;
    // The text without its newlines and the spaces dropped at wraps, so its indices differ from
    // those of text.
    std::u32string flat;
    std::vector<Line> lines;
};
// Each thread has one set, so a layout must finish before another starts on the same thread.
Scratch& TheScratch() {
    thread_local Scratch s;
    return s;
}

float Advance(GlyphAtlas& atlas, char32_t c, int size) {
    return atlas.Get(c, size).advance;
}

/// Splits into lines at newlines and, when wrapping, before a word that would cross maxWidth.
void BreakLines(GlyphAtlas& atlas, const std::u32string& text, int size, float maxWidth, std::u32string& flat,
                std::vector<Line>& lines) {
    flat.clear();
    // There is at least one line, even for empty text, so lines.back() and the later size() - 1
    // are valid.
    lines.assign(1, Line{});
    auto newLine = [&] { lines.push_back({flat.size(), flat.size(), 0.0f}); };
    std::size_t i = 0;
    while (i < text.size()) {
        const char32_t c = text[i];
        if (c == U'\n') {
            newLine();
            ++i;
            continue;
        }
        // A word: one CJK character, a run of spaces, or a run of other characters.
        std::size_t j = i + 1;
        if (!IsCjk(c)) {
            const bool space = c == U' ';
            while (j < text.size() && text[j] != U'\n' && !IsCjk(text[j]) && (text[j] == U' ') == space) ++j;
        }
        float w = 0.0f;
        for (std::size_t k = i; k < j; ++k) w += Advance(atlas, text[k], size);
        const bool isSpace = c == U' ';
        // At width 100, a line of 70 and a word of 40 make 110, so the word moves down. An empty
        // line accepts a word of any width, so one that is too wide sticks out instead of being
        // split.
        if (maxWidth > 0.0f && lines.back().end > lines.back().begin && lines.back().width + w > maxWidth &&
            !isSpace) {
            Line& full = lines.back();
            // Trailing spaces would shift centred and right-aligned lines. This must come before
            // newLine, which starts the next range at flat.size() and may invalidate the
            // reference.
            while (full.end > full.begin && flat[full.end - 1] == U' ') {
                full.width -= Advance(atlas, U' ', size);
                flat.pop_back();
                --full.end;
            }
            newLine();
        }
        Line& line = lines.back();
        // When wrapping, spaces that would begin a line are dropped, except on the first line.
        if (!(isSpace && maxWidth > 0.0f && line.end == line.begin && lines.size() > 1)) {
            flat.append(text, i, j - i);
            line.end = flat.size();
            line.width += w;
        }
        i = j;
    }
}

}  // namespace

TextLayout LayoutText(GlyphAtlas& atlas, std::string_view utf8, const Rect& rect, const TextSettings& s) {
    TextLayout out;
    LayoutText(atlas, utf8, rect, s, out);
    return out;
}

void LayoutText(GlyphAtlas& atlas, std::string_view utf8, const Rect& rect, const TextSettings& s,
                TextLayout& out) {
    out.glyphs.clear();
    Scratch& scratch = TheScratch();
    DecodeUtf8(utf8, scratch.text);
    const FontMetrics m = atlas.font().Metrics(s.pixelSize);
    BreakLines(atlas, scratch.text, s.pixelSize, s.wordWrap ? rect.width : 0.0f, scratch.flat, scratch.lines);
    const std::vector<Line>& lines = scratch.lines;
    out.lineCount = static_cast<int>(lines.size());
    float widest = 0.0f;
    for (const Line& l : lines) widest = std::max(widest, l.width);
    // Line steps lie between baselines, so there is one fewer than lines: 3 lines with height 20,
    // ascent 15 and descent 5 take 60.
    const float height = m.lineHeight * static_cast<float>(lines.size() - 1) + m.ascent + m.descent;
    out.size = {widest, height};

    const int anchor = static_cast<int>(s.anchor);
    // Relies on the order of TextAnchor, three to a row: MiddleRight is 5, so column 2 and row 1.
    const int column = anchor % 3, row = anchor / 3;
    float top = rect.y;
    if (row == 1) top = rect.y + (rect.height - height) * 0.5f;
    if (row == 2) top = rect.yMax() - height;

    // Baselines and line starts are rounded to whole pixels to keep glyph bitmaps sharp.
    float baseline = std::round(top + m.ascent);
    for (const Line& line : lines) {
        float pen = rect.x;
        if (column == 1) pen = rect.x + (rect.width - line.width) * 0.5f;
        if (column == 2) pen = rect.xMax() - line.width;
        pen = std::round(pen);
        for (std::size_t k = line.begin; k < line.end; ++k) {
            const AtlasGlyph& g = atlas.Get(scratch.flat[k], s.pixelSize);
            // A glyph without area, such as a space, gets no quad but still moves the pen.
            if (g.width > 0 && g.height > 0)
                out.glyphs.push_back(
                    {Rect(pen + static_cast<float>(g.bearingX), baseline - static_cast<float>(g.bearingY),
                          static_cast<float>(g.width), static_cast<float>(g.height)),
                     g.uvMin, g.uvMax});
            pen += g.advance;
        }
        baseline += std::round(m.lineHeight);
    }
    // A glyph packed later may have cleared the atlas; the caller's next frame lays out again.
}

Vector2 MeasureText(GlyphAtlas& atlas, std::string_view text, int pixelSize, float maxWidth) {
    TextSettings s;
    s.pixelSize = pixelSize;
    s.wordWrap = maxWidth > 0.0f;
    // The default upper-left anchor and the zero height affect only the placement, which is thrown
    // away.
    return LayoutText(atlas, text, Rect(0, 0, maxWidth, 0), s).size;
}

}  // namespace ks
