// Text: UTF-8 decoding, glyphs for Latin with Spanish accents and the game's Chinese, line
// breaking and alignment, and a missing font that is logged instead of crashing.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/font.h"
#include "engine/render/text_layout.h"
#include "engine/render/utf8.h"

namespace ks {
namespace {

// Follows text from bytes to placed glyphs: UTF-8 is decoded to code points, a Font finds a face
// for them, and LayoutText places glyphs from a GlyphAtlas in a rectangle. The later tests load
// fonts from a bad path or through a finder that hides some or all faces, then check both the log
// and the layout. Tests that need an installed font skip or fail early without one.
TEST(Utf8, DecodesAndReplacesMalformedBytes) {
    EXPECT_EQ(DecodeUtf8("añ已"), (std::u32string{U'a', U'ñ', U'已'}));
    // The literal is split because a hex escape takes every hex digit after it, and b is one. The
    // byte FF never occurs in UTF-8; it becomes one replacement character and decoding goes on
    // with the b.
    EXPECT_EQ(DecodeUtf8("a\xFF"
                         "b"),
              (std::u32string{U'a', U'\uFFFD', U'b'}));
    // E5 opens a three-byte character and the third byte is absent; the two bytes together give
    // one replacement character, not two.
    EXPECT_EQ(DecodeUtf8("\xE5\xB7"), (std::u32string{U'\uFFFD'})) << "cut off mid-character";
}

TEST(Text, TheDefaultFontCoversTheGamesCharacters) {
    const Font& font = Font::Default();
    ASSERT_TRUE(font.hasFaces()) << "install fonts-dejavu-core";
    for (char32_t c : std::u32string(U"AzáéíóúñÑ¡¿º"))
        EXPECT_TRUE(font.HasGlyph(c)) << static_cast<uint32_t>(c);
    if (font.files().size() < 2) GTEST_SKIP() << "no CJK font installed (fonts-wqy-microhei)";
    for (char32_t c : std::u32string(U"已选择金币不足客服邮箱："))
        EXPECT_TRUE(font.HasGlyph(c)) << static_cast<uint32_t>(c);
    // A face can claim a character, so this also checks that drawing it yields a bitmap of
    // plausible width.
    EXPECT_GT(font.Rasterize(U'币', 24).width, 10);
}

TEST(Text, WrapsInsideTheRectangleAndAligns) {
    GlyphAtlas atlas(Font::Default(), 512);
    if (!atlas.font().hasFaces()) GTEST_SKIP() << "no font";
    TextSettings s;
    s.pixelSize = 20;
    s.wordWrap = true;
    const Rect box(10, 20, 150, 400);
    const TextLayout wrapped = LayoutText(atlas, "Sala de exposición con motos rápidas", box, s);
    EXPECT_GT(wrapped.lineCount, 1);
    for (const PlacedGlyph& g : wrapped.glyphs) {
        // Two pixels of slack each side, as a glyph's ink may reach past the space the layout
        // gives it.
        EXPECT_GE(g.screen.xMin(), box.xMin() - 2.0f);
        EXPECT_LE(g.screen.xMax(), box.xMax() + 2.0f);
        EXPECT_GE(g.screen.yMin(), box.yMin());
    }
    s.wordWrap = false;
    s.anchor = TextAnchor::MiddleCenter;
    const TextLayout centred = LayoutText(atlas, "Hola", box, s);
    // front() and back() below need at least one glyph.
    ASSERT_FALSE(centred.glyphs.empty());
    const float left = centred.glyphs.front().screen.xMin(), right = centred.glyphs.back().screen.xMax();
    // Compares the middle of the ink with the box's centre, 10 + 150 / 2 = 85; the blank margins
    // of the H and the a differ, hence the tolerance.
    EXPECT_NEAR((left + right) * 0.5f, box.center().x, 3.0f);
    EXPECT_EQ(centred.lineCount, 1);
}

TEST(Text, MissingFontFileIsLoggedAndDrawsNothing) {
    LogCapture log;
    // Keeps the expected warning out of the test output; the capture still receives it. Switched
    // back on right after loading so that later tests log as usual.
    Log::SetStderrEnabled(false);
    auto font = Font::FromFiles({"/nonexistent/kickstand-font.ttf"});
    Log::SetStderrEnabled(true);
    EXPECT_FALSE(font->hasFaces());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "kickstand-font.ttf"));
    GlyphAtlas atlas(*font, 64);
    const TextLayout layout = LayoutText(atlas, "Hola 已选择", Rect(0, 0, 100, 100), TextSettings{});
    EXPECT_TRUE(layout.glyphs.empty());
}

TEST(Text, WithoutACjkFontLatinStillDrawsAndTheLogSaysWhatToInstall) {
    // The machine's fonts, minus every face that could draw Chinese.
    const FontFinder latinOnly = [](const FontQuery& q) -> std::optional<FontFile> {
        // The language may be null, and a string_view must not be built from null, so the pointer
        // is tested first.
        if (q.language && std::string_view(q.language) == "zh-cn") return std::nullopt;
        return FindFontWithFontconfig(q);
    };
    LogCapture log;
    Log::SetStderrEnabled(false);
    const std::unique_ptr<Font> font = Font::FromSystem(latinOnly);
    Log::SetStderrEnabled(true);
    if (!font->hasFaces()) GTEST_SKIP() << "no Latin font installed (fonts-dejavu-core)";
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no CJK font found (install fonts-wqy-microhei"));
    // A missing Chinese face is a warning only, since Latin text still draws.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(font->HasGlyph(U'ñ'));

    GlyphAtlas atlas(*font, 256);
    const TextLayout latin = LayoutText(atlas, "Señor", Rect(0, 0, 400, 40), TextSettings{});
    const TextLayout mixed = LayoutText(atlas, "Señor 已选择", Rect(0, 0, 400, 40), TextSettings{});
    // Five glyphs for six bytes: the ñ takes two bytes in UTF-8.
    ASSERT_EQ(latin.glyphs.size(), 5u);
    ASSERT_GE(mixed.glyphs.size(), latin.glyphs.size());
    for (std::size_t i = 0; i < latin.glyphs.size(); ++i)
        EXPECT_EQ(mixed.glyphs[i].screen.x, latin.glyphs[i].screen.x)
            << "the Latin part is laid out as alone";
}

TEST(Text, NoFontsAtAllIsAnErrorNotACrash) {
    LogCapture log;
    Log::SetStderrEnabled(false);
    // The finder answers every query with nothing, so not even a Latin face loads; that is logged
    // as an error, unlike the missing Chinese face above.
    const std::unique_ptr<Font> font = Font::FromSystem([](const FontQuery&) { return std::nullopt; });
    Log::SetStderrEnabled(true);
    EXPECT_FALSE(font->hasFaces());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "install fonts-dejavu-core"));
    GlyphAtlas atlas(*font, 64);
    EXPECT_TRUE(LayoutText(atlas, "Hola", Rect(0, 0, 100, 100), TextSettings{}).glyphs.empty());
}

}  // namespace
}  // namespace ks
