// Table bytes as screen characters: the page's own, else the framework's CP437 glyph, never a control.
#include "tui/PageText.h"
#include "tui/terminal/Cp437.h"

#include <gtest/gtest.h>

namespace {

// iconv's 437 and the framework's glyph table agree wherever iconv gives a character, so a table in
// 437 looks exactly as the program's own text does.
TEST(PageText, Page437IsTheFrameworksGlyphTable)
{
    for (int byte = 0; byte < 256; ++byte) {
        SCOPED_TRACE(byte);
        EXPECT_EQ(PageCharacter(CodePage437(), static_cast<uint8_t>(byte)), Cp437ToUnicode(static_cast<uint8_t>(byte)));
    }
}

TEST(PageText, NoPageShowsAControl)
{
    for (const std::string& name : CodePageNames()) {
        const CodePage& page = *FindCodePage(name);
        for (int byte = 0; byte < 256; ++byte) {
            SCOPED_TRACE(name + " byte " + std::to_string(byte));
            EXPECT_TRUE(IsShownCharacter(PageCharacter(page, static_cast<uint8_t>(byte))));
        }
    }
}

TEST(PageText, Utf8SequencesBecomeOneCharacter)
{
    const std::pair<std::string_view, std::u32string> cases[] = {
        {"caf\xC3\xA9", U"café"},
        {"\xE2\x82\xAC!", U"€!"},
        {"a\xFF", U"a\u00A0"},             // not UTF-8: its CP437 glyph
        {"\xC2\x9B", U"┬¢"},                // a C1 control, valid UTF-8, is not shown as one
        {"\xC3", U"├"},                     // cut short
    };
    for (const auto& [bytes, characters] : cases) {
        SCOPED_TRACE(std::string(bytes));
        EXPECT_EQ(PageCharacters(*FindCodePage("UTF-8"), bytes), characters);
    }
}

} // namespace
