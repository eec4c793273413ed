// The code page table: every byte shows as a printable glyph and typed glyphs come back as their bytes.
#include "tui/terminal/Cp437.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cwchar>

TEST(Cp437, NoByteIsShownAsAControlCode)
{
    // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never
    // end.
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t glyph = Cp437ToUnicode(static_cast<uint8_t>(byte));
        SCOPED_TRACE(byte);
        // Shuts out 0x00-0x1F, 0x7F and 0x80-0x9F. 0xA0 has to pass, since byte 0xFF maps to it.
        EXPECT_TRUE(glyph >= 0x20 && glyph != 0x7F && (glyph < 0x80 || glyph >= 0xA0));
    }
}

TEST(Cp437, KnownGlyphs)
{
    struct Row {
        uint8_t byte;
        char32_t glyph;
    };
    const Row rows[] = {
        {0x01, 0x263A}, {0x07, 0x2022}, {0x1B, 0x2190}, {0x41, 'A'},     {0x7F, 0x2302}, {0x80, 0x00C7},
        {0x9E, 0x20A7}, {0xB0, 0x2591}, {0xC4, 0x2500}, {0xC9, 0x2554}, {0xDB, 0x2588}, {0xE1, 0x00DF},
        {0xFE, 0x25A0}, {0xFF, 0x00A0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.byte);
        EXPECT_EQ(Cp437ToUnicode(row.byte), row.glyph);
        EXPECT_EQ(UnicodeToCp437(row.glyph), row.byte);
    }
}

TEST(Cp437, EveryByteButTheBlankNulRoundTrips)
{
    for (int byte = 1; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(byte))), byte);
    }
    // Bytes 0x00 and 0x20 share the blank glyph, and the way back can give only one of them. It
    // gives 0x20, which is why the loop above starts at 1.
    EXPECT_EQ(Cp437ToUnicode(0x00), U' ');
    EXPECT_EQ(UnicodeToCp437(U' '), 0x20);
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoByte)
{
    for (char32_t c : {U'\u20AC', U'\u0153', U'\u4E2D', U'\U0001F600', U'\u0000'}) {
        EXPECT_FALSE(UnicodeToCp437(c)) << static_cast<uint32_t>(c);
    }
}

TEST(Cp437, TextsConvertToUtf8)
{
    // Even 0x1B turns into an arrow, so converted text cannot start an escape sequence.
    EXPECT_EQ(Cp437ToUtf8("a\xC9\xCD\x1B"), "a\u2554\u2550\u2190");
}

// A glyph two columns wide (or none) would shift every cell after it on the terminal.
TEST(Cp437, EveryGlyphTakesOneTerminalColumn)
{
    // wcwidth follows LC_CTYPE, and under the default "C" locale it may give -1 for non-ASCII
    // glyphs, so the test stops if the UTF-8 locale cannot be set.
    ASSERT_TRUE(std::setlocale(LC_CTYPE, "C.UTF-8"));
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(wcwidth(static_cast<wchar_t>(Cp437ToUnicode(static_cast<uint8_t>(byte)))), 1);
    }
}
