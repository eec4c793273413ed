// Static text: line breaks, wrapping, centring, and control bytes shown as glyphs.
#include "ControlsFixture.h"

#include "tui/controls/TStaticText.h"

#include <vector>

namespace {

// Checks how a text is divided into lines and how those lines reach the screen. The first test
// calls TStaticText::Layout directly and compares each line's text and centring flag; the second
// shows a text in a dialog and reads back its cells. In both, \x03 at the start of a line asks for
// centring and is itself left out of the result.
class StaticTextTest : public ControlsTest {};

TEST_F(StaticTextTest, LayoutBreaksWrapsAndCentres)
{
    struct Case {
        const char* what;
        std::string text;
        int width;
        std::vector<std::string> lines;
        std::vector<bool> centred;
    };
    // A break at a blank drops the blank, while a break after a separator keeps it. With width 16,
    // "/tmp/data/" takes 10 characters and the 13 of "over60101.txt" no longer fit, so the line
    // ends at the slash.
    const std::vector<Case> cases = {
        {"fits on one line", "Field is out of range", 30, {"Field is out of range"}, {false}},
        {"wraps at the last blank that fits", "Record Number is out of Range", 16,
         {"Record Number is", "out of Range"}, {false, false}},
        {"a word longer than the width is cut", "ABCDEFGHIJKL", 5, {"ABCDE", "FGHIJ", "KL"}, {false, false, false}},
        {"a path breaks after a separator", "/tmp/data/over60101.txt contains 60101 Bytes", 16,
         {"/tmp/data/", "over60101.txt", "contains 60101", "Bytes"}, {false, false, false, false}},
        {"the later of a blank and a separator wins", "see /usr/share/doc/tabulo/x", 16,
         {"see /usr/share/", "doc/tabulo/x"}, {false, false}},
        {"a separator exactly at the width", "abc/defgh", 4, {"abc/", "defg", "h"}, {false, false, false}},
        {"CR LF, CR and LF each break once", "one\r\ntwo\rthree\nfour\r\n", 10,
         {"one", "two", "three", "four"}, {false, false, false, false}},
        {"an empty line between breaks stays", "a\r\n\r\nb", 10, {"a", "", "b"}, {false, false, false}},
        {"^C centres its line and the lines it wraps into", "\x03" "centred text here\nplain", 10,
         {"centred", "text here", "plain"}, {true, true, false}},
        {"^C after the start of a line is an ordinary byte", "a\x03" "b", 10, {"a\x03" "b"}, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lines = TStaticText::Layout(c.text, c.width);
        // The count must match before the loop, which uses the same index for the expected lines
        // and flags.
        ASSERT_EQ(lines.size(), c.lines.size());
        for (size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.lines[i]);
            EXPECT_EQ(lines[i].centred, c.centred[i]);
        }
    }
}

TEST_F(StaticTextTest, DrawsCentredLinesAndControlBytesAsTheyAre)
{
    auto dialog = std::make_unique<TDialog>(TRect(0, 0, 30, 7), "");
    // The literal is split before "Bell" because its B is a hex digit and would be read as part of
    // the \x1B escape.
    auto* text = dialog->Insert(std::make_unique<TStaticText>(TRect(2, 1, 22, 5), "\x03" "Tabulo\r\nEsc\x1B" "Bell\x07"));
    Show(std::move(dialog));
    const TPoint at = ScreenOf(*text);
    // Six letters in 20 columns leave seven blanks on each side.
    EXPECT_EQ(Cells(at.x, at.y, 20), "       Tabulo       ");
    // Each control byte takes one cell, so the text fills 9 columns and 11 blanks follow.
    EXPECT_EQ(Cells(at.x, at.y + 1, 20), "Esc\x1B" "Bell\x07" "           ");
    // Rows below the text are filled with blanks over the full width.
    EXPECT_EQ(Cells(at.x, at.y + 2, 20), std::string(20, ' '));
    EXPECT_EQ(terminal.AttrAt(at.x, at.y), DialogColour(6));
}

} // namespace
